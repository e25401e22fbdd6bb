#pragma once

#include <optional>
#include <string>

#include "platform/engine/signal.h"

namespace tavro {

/// The program that wraps the game on a phone and carries the channel's account, payment and share services.
/// Requests and answers both go by name, with at most one text.
class IHostActivity {
public:
    virtual ~IHostActivity() = default;

    virtual void Call(const std::string& method, std::optional<std::string> argument) = 0;
    /// Calls a method that answers at once with a yes or no.
    virtual bool Ask(const std::string& method) = 0;

    /// The host calls back: the callback's name, and its text. Raised on the main thread, never from inside `Call`.
    Signal<const std::string&, const std::string&> MessageReceived;
};

}  // namespace tavro
