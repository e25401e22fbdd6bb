#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fight/framework/records/records_fwd.h"

namespace tavro {

class GameLogic;
class PureConfig;

/// The headless fight check: plays a reported fight again, from its first tick to its result, with no presentation.
///
/// Load the configuration once, then run any number of fights. Whatever a client reports, a run gives a result, is
/// refused, or raises an error, and leaves nothing behind but its replay file.
class FightServer {
public:
    using Frames = std::vector<std::shared_ptr<ServerFrame>>;

    /// Loads a configuration file (see content_folder.h). On failure it logs why and keeps the previous one.
    bool InitConfig(const std::string& filePath);

    /// The result as JSON, which is "null" for a refused run.
    std::string RunFightAndGetResultByString(int32_t targetFightVersion, std::string_view constData,
                                             std::string_view frames,
                                             const std::optional<std::string>& replayPath = std::nullopt) const;

    /// Null when refused. `replayPath` is the name, without the extension, of a replay file to write; that is also
    /// tried when the fight raises an error.
    std::shared_ptr<FightResult> RunFightAndGetResult(
        int32_t targetFightVersion, std::shared_ptr<FightConstData> fightConstData, Frames serverFrames,
        const std::optional<std::string>& replayPath = std::nullopt) const;

    // What a client reports, as records. Both raise a DataError that gives the path of a bad value.
    static std::shared_ptr<FightConstData> ConvertJsonToFightConstData(std::string_view jsonData);
    /// Every input kept, for a reader that has no fight to play them in.
    static Frames ConvertJsonToFrames(std::string_view jsonData);
    /// A fight reads only the first input of each of its players in a frame, so the others are dropped as each frame
    /// is read, and the frames cost what the players can send. `playerIds` is sorted (see PlayerIdsOf).
    static Frames ConvertJsonToFramesFor(std::string_view jsonData, std::span<const int32_t> playerIds);
    /// The ids, in order, of the players that a fight of `setUp` may have: one for each listed player, numbered over
    /// all teams, and the one each assist hero of the configuration brings.
    std::vector<int32_t> PlayerIdsOf(const FightConstData& setUp) const;

    std::shared_ptr<const PureConfig> Config;  ///< Null until InitConfig succeeds.
    /// Lets a host watch a run, for instance to find the tick at which it parts from the client's. May be empty.
    std::function<void(const GameLogic&)> AfterTick;
};

/// The hash that a traced fight would take now, without the cost of its dump.
int32_t StateHash(const GameLogic& logic);

}  // namespace tavro
