// Reads arbitrary bytes with our JSON parser and with nlohmann's, held to the same limits, and aborts where the two
// differ: in whether the text is taken, or in any token before the end or the refusal.

#include <cstdlib>

#include "core/error.h"
#include "core/json.h"
#include "support/json_trace.h"

using namespace tavro;

namespace {

/// Ours, which may also stop at the end of a value.
void ParseWhole(std::string_view text, JsonSink& sink) { ParseJsonTokens(text, sink); }

/// The tokens that `parse` gives, and whether it takes the text.
std::pair<std::string, bool> Read(void (*parse)(std::string_view, JsonSink&), std::string_view text) {
    JsonTrace trace;
    try {
        parse(text, trace);
        return {trace.Lines, true};
    } catch (const DataError&) {
        return {trace.Lines, false};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto [ourTokens, weTake] = Read(ParseWhole, text);
    const auto [theirTokens, theyTake] = Read(ParseWithNlohmann, text);
    if (ourTokens != theirTokens) std::abort();
    // nlohmann ends the text at a zero byte, and so takes whatever follows a value and a zero; we refuse it.
    const bool endsAtZero = theyTake && !weTake && Read(ParseWhole, text.substr(0, text.find('\0'))).second;
    if (weTake != theyTake && !endsAtZero) std::abort();
    return 0;
}
