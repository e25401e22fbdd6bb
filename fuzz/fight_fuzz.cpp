// Has one FightServer check whatever a client might report. After a fight that fails midway, and now and then
// otherwise, the server must still check an honest fight as it did at first.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>

#include "core/file.h"
#include "core/log.h"
#include "short_fight.h"
#include "support/sample_fights.h"
#include "support/test_files.h"

using namespace tavro;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr size_t MaxTicks = 200;
constexpr size_t HonestTicks = 60;
constexpr size_t InputsPerHonestFight = 16;

constexpr std::string_view Digits = "0123456789";
constexpr std::array<int64_t, 9> ExtremeNumbers{0, -1, 255, -1000, 1000000, -10000000, INT32_MAX, INT32_MIN, INT64_MAX};

ShortFight CheckHonestFight(FightServer& server) {
    static const std::string setUp = ReadFile(SampleFights.front().SetUpFile(), MostTestFileBytes);
    return CheckShortFight(server, setUp, "[]", HonestTicks);
}

/// Puts an extreme number, a small one, or another of the text's own (an id, often) in the place of one.
std::string WithOtherNumber(std::string text, std::minstd_rand& random) {
    const auto pickNumber = [&]() -> std::string_view {
        const size_t digit = text.find_first_of(Digits, random() % (text.size() + 1));
        if (digit == std::string::npos) return std::string_view(text).substr(text.size());
        const size_t start = text.find_last_not_of(Digits, digit) + 1;
        return std::string_view(text).substr(start, text.find_first_not_of(Digits, digit) - start);
    };
    const std::array<std::string, 3> choices{std::to_string(ExtremeNumbers[random() % ExtremeNumbers.size()]),
                                             std::to_string(random() % 12), std::string(pickNumber())};
    const std::string_view number = pickNumber();
    return text.replace(number.data() - text.data(), number.size(), choices[random() % choices.size()]);
}

}  // namespace

/// Most changes of bytes only break the JSON, so most mutations change a number instead.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand random(seed);
    if (random() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);

    const std::string text = WithOtherNumber(std::string(data, data + size), random);
    return std::copy_n(text.begin(), std::min(text.size(), maxSize), data) - data;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetSink({});
    static FightServer server{.Config = SampleContent()};
    static const ShortFight honestFight = CheckHonestFight(server);
    static size_t inputCount = 0;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find(ReportSeparator);
    const std::string_view frames = split == std::string_view::npos ? "[]" : input.substr(split + 1);
    const ShortFight fight = CheckShortFight(server, input.substr(0, split), frames, MaxTicks);

    const bool failedMidway = !fight.ErrorMessage.empty() && !fight.Hashes.empty();
    if ((failedMidway || ++inputCount % InputsPerHonestFight == 0) && CheckHonestFight(server) != honestFight) {
        std::abort();
    }
    return 0;
}
