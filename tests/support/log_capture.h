/*
 * Swaps the log's sink for one that stores each line, and puts the previous sink back on
 * destruction. Captures that nest must therefore end in reverse order.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"

namespace tavro {

/// Collects what is logged while it lives, in place of the usual sink.
class LogCapture {
public:
    struct Line {
        LogLevel Level;
        std::string Message;
    };

    LogCapture()
        : m_Previous(Log::SetSink(
              [this](LogLevel level, std::string_view message) { Lines.push_back({level, std::string(message)}); })) {}
    ~LogCapture() { Log::SetSink(std::move(m_Previous)); }
    // The sink holds `this`, and a copy would put the previous sink back a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Messages(LogLevel level) const {
        std::vector<std::string> messages;
        for (const Line& line : Lines) {
            if (line.Level == level) messages.push_back(line.Message);
        }
        return messages;
    }

    bool Contains(std::string_view text) const {
        return std::ranges::any_of(Lines, [&](const Line& line) { return line.Message.find(text) != text.npos; });
    }

    std::vector<Line> Lines;

private:
    // Declared after `Lines`, so that the list exists before the constructor installs a sink that
    // writes to it.
    Log::Sink m_Previous;
};

}  // namespace tavro
