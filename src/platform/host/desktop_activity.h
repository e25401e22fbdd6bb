#pragma once

#include <map>
#include <vector>

#include "platform/host/host_activity.h"
#include "platform/host/later.h"

namespace tavro {

/// Stands in for the host activity where there is none: it notes every call, and answers it on the next frame.
///
/// Initialisation, login, logout, shares and adverts succeed. A payment is cancelled, since nothing here takes money.
class DesktopActivity : public IHostActivity {
public:
    struct HostCall {
        std::string Method;
        std::optional<std::string> Argument;
    };
    struct Answer {
        std::string Callback;
        std::optional<std::string> Text;  ///< With none, the call's argument is sent back.
    };

    explicit DesktopActivity(Scheduler& scheduler);

    void Call(const std::string& method, std::optional<std::string> argument) override;
    bool Ask(const std::string& method) override;

    std::vector<HostCall> Calls;
    std::map<std::string, Answer> Answers;  ///< By method. One that is not here goes unanswered.
    std::map<std::string, bool> Facts;      ///< What `Ask` answers, by method; false when it is not here.

private:
    Later m_Later;
};

}  // namespace tavro
