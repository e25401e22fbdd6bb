#include "core/log.h"

#include <cstdio>
#include <utility>

namespace tavro {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink = Log::StderrSink(LogLevel::Info);
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // A copy, since a sink may replace itself.
    if (const Sink sink = CurrentSink()) sink(level, message);
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

Log::Sink Log::StderrSink(LogLevel lowest) {
    return [lowest](LogLevel level, std::string_view message) {
        if (level < lowest) return;
        const std::string line = Format("[{0}] {1}\n", level, message);
        std::fwrite(line.data(), 1, line.size(), stderr);
    };
}

}  // namespace tavro
