#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/log.h"
#include "platform/framework/app_component.h"

namespace tavro {

/// Watches the log and posts each new error to the platform server, up to a limit per minute.
class ErrorReportComponent : public AppComponent {
public:
    using OnErrorMessageDelegate = std::function<void(const std::string& message)>;

    void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace, LogLevel logType);

    int32_t ResetInterval = 60;   ///< The length of a window, in unscaled seconds.
    int32_t MsgLimitCount = 100;  ///< The most different messages in one window.
    OnErrorMessageDelegate ErrorMessageDelegate;

private:
    void OnStart() override;
    void OnUpdate(const FrameTime& time) override;
    void OnDestroy() override;
    void TellDelegate(const std::string& logMessage);

    float m_ResetTime = 0;
    std::set<std::string> m_ReportSet;
    std::optional<Log::Sink> m_NextSink;  ///< Where the log went before; present while it is watched.
    bool m_IsInDelegate = false;
};

}  // namespace tavro
