#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "core/enum.h"
#include "core/text.h"

namespace tavro {

TAVRO_ENUM(LogLevel, Debug, Info, Warning, Error, Fatal);

/// Writes one line of the log at one level: a format with its arguments (see Format), a message, or an object as its
/// ToText.
template <LogLevel Level>
struct LogAt {
    template <class... Args>
    void operator()(FormatString<Args...> format, const Args&... args) const;
    void operator()(std::string_view message) const;
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    void operator()(const T& object) const;
};

/// The process's log: `Log::Info("loaded {0}", name)`.
class Log {
public:
    using Sink = std::function<void(LogLevel level, std::string_view message)>;

    static constexpr LogAt<LogLevel::Debug> Debug{};
    static constexpr LogAt<LogLevel::Info> Info{};
    static constexpr LogAt<LogLevel::Warning> Warning{};
    static constexpr LogAt<LogLevel::Error> Error{};
    static constexpr LogAt<LogLevel::Fatal> Fatal{};

    static void Write(LogLevel level, std::string_view message);

    /// Sends every later line to `sink`, and returns the sink it replaces. An empty sink drops the lines.
    static Sink SetSink(Sink sink);

    /// Writes the lines of level `lowest` and above to stderr. The first sink is StderrSink(LogLevel::Info).
    static Sink StderrSink(LogLevel lowest);
};

/// The fight logic's door to the log.
class DebugService {
public:
    static constexpr LogAt<LogLevel::Debug> LogDebug{};
    static constexpr LogAt<LogLevel::Info> LogInfo{};
    static constexpr LogAt<LogLevel::Warning> LogWarning{};
    static constexpr LogAt<LogLevel::Error> LogError{};
    static constexpr LogAt<LogLevel::Fatal> LogFatal{};
};

template <LogLevel Level>
template <class... Args>
void LogAt<Level>::operator()(FormatString<Args...> format, const Args&... args) const {
    Log::Write(Level, Format(format, args...));
}

template <LogLevel Level>
void LogAt<Level>::operator()(std::string_view message) const {
    Log::Write(Level, message);
}

template <LogLevel Level>
template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
void LogAt<Level>::operator()(const T& object) const {
    Log::Write(Level, ToText(object));
}

}  // namespace tavro
