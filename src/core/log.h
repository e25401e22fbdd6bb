#pragma once

#include <functional>
#include <string_view>

#include "core/enum.h"
#include "core/text.h"

namespace tavro {

TAVRO_ENUM(LogLevel, Debug, Info, Warning, Error, Fatal);

/// The process's log. Each level takes a format with its arguments (see Format), or a single message or object.
class Log {
public:
    using Sink = std::function<void(LogLevel level, std::string_view message)>;

    static void Debug(const auto&... message) { Emit(LogLevel::Debug, message...); }
    static void Info(const auto&... message) { Emit(LogLevel::Info, message...); }
    static void Warning(const auto&... message) { Emit(LogLevel::Warning, message...); }
    static void Error(const auto&... message) { Emit(LogLevel::Error, message...); }
    static void Fatal(const auto&... message) { Emit(LogLevel::Fatal, message...); }

    static void Write(LogLevel level, std::string_view message);

    /// Sends every later line to `sink`, and returns the sink it replaces. An empty sink drops the lines.
    static Sink SetSink(Sink sink);

    /// Writes the lines of level `lowest` and above to stderr. The first sink is StderrSink(LogLevel::Info).
    static Sink StderrSink(LogLevel lowest);

private:
    static void Emit(LogLevel level, const auto& first, const auto&... args) {
        if constexpr (std::is_convertible_v<decltype(first), std::string_view>) {
            Write(level, Format(first, args...));
        } else {
            Write(level, ToText(first, args...));
        }
    }
};

/// The fight logic's door to the log.
class DebugService {
public:
    static void LogDebug(const auto&... message) { Log::Debug(message...); }
    static void LogInfo(const auto&... message) { Log::Info(message...); }
    static void LogWarning(const auto&... message) { Log::Warning(message...); }
    static void LogError(const auto&... message) { Log::Error(message...); }
    static void LogFatal(const auto&... message) { Log::Fatal(message...); }
};

}  // namespace tavro
