#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fight/framework/check/fight_server.h"

namespace tavro {

/// Stands between the set-up and the frames in an input of the fight's fuzzer.
inline constexpr char ReportSeparator = '\f';

/// How a check went that was allowed only so many ticks.
struct ShortFight {
    bool operator==(const ShortFight&) const = default;

    std::vector<int32_t> Hashes;  ///< Of the state after each tick.
    std::string Result;           ///< Empty when the fight failed or was cut short.
    std::string ErrorMessage;
};

/// Also cuts a fight short once it is so crowded that it would crawl under the sanitizers. Only our own errors count
/// as an outcome: any other exception passes through, as a fault.
ShortFight CheckShortFight(FightServer& server, std::string_view setUp, std::string_view frames, size_t maxTicks);

}  // namespace tavro
