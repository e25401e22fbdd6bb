#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fight/framework/check/fight_server.h"

namespace tavro {

/// How a fight went.
struct FightRun {
    std::vector<int32_t> Hashes;  ///< Of the state after each tick.
    std::shared_ptr<FightResult> Result;
    FightServer::Frames Frames;  ///< Those that hold an input. Only a fight that was played has them.
};

/// One of the fights in sample/fights.
struct SampleFight {
    std::filesystem::path SetUpFile() const;
    std::filesystem::path FramesFile() const;
    std::shared_ptr<FightConstData> LoadSetUp() const;
    FightServer::Frames LoadFrames() const;

    /// Plays in Client mode, with the first player under auto-fight. `replayPath` is without the extension.
    FightRun Play(const std::optional<std::string>& replayPath = std::nullopt) const;
    /// Runs the headless check.
    FightRun Check(FightServer::Frames frames) const;

    std::string_view Name;
    int32_t VictoryTeam = 1;  ///< With the frames of its file.
};

inline constexpr std::array<SampleFight, 5> SampleFights{
    {{"level"}, {"pvp"}, {"score_match"}, {"plane_battle"}, {"coop"}}};

/// The rows of sample/content, read once.
const std::shared_ptr<const PureConfig>& SampleContent();

/// A Client fight, or with `replay` its playback, before its first tick.
GameLogic StartFight(const std::shared_ptr<const PureConfig>& content, std::shared_ptr<FightConstData> setUp,
                     std::shared_ptr<GameReplay> replay = nullptr);

/// Plays a replay back with no other rows than its own.
FightRun PlayBack(const std::shared_ptr<GameReplay>& replay);

/// The first tick at which two runs' hashes differ, or one has ended before the other.
std::optional<int32_t> FirstDifferingTick(const std::vector<int32_t>& hashes, const std::vector<int32_t>& others);

}  // namespace tavro
