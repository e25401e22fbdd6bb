/*
 * Checks that a fight saved as a replay plays back to the same state, where the file goes, and
 * which saves are refused. Save writes through the running fight's resource service, and PlayBack
 * ends that fight and starts another from the file. The working directory is moved for the length
 * of a test, so a path that is not anchored in the client's folder would show up there.
 */
#include <gmock/gmock.h>

#include "core/file.h"
#include "fight/entities/game_player.h"
#include "fight/framework/replay_file.h"
#include "hotupdate/config/game_config_component.h"
#include "support/client/shown_fight.h"
#include "support/expectations.h"
#include "support/sample_fights.h"

namespace tavro {
namespace {

using testing::Contains;
using testing::IsEmpty;

/// Works in the fixture's folder, to show that replays stay in the client's home and not in the working directory.
struct ShownReplay : testing::Test, ShownFight {
    ShownReplay() { std::filesystem::current_path(Folder / ""); }
    ~ShownReplay() override { std::filesystem::current_path(EarlierFolder); }

    void Save(const std::string& name) const { Fight().GetLogicService<IResService>()->SaveReplay(name); }
    std::filesystem::path FileOf(const std::string& name) const {
        return Settings.Engine.PersistentFolder / Format("Replay/{0}.replay", name);
    }

    void PlayBack(const std::string& name) {
        // The running fight has to end first. The setup data then comes from the file, so the new
        // fight starts from what was recorded and not from the plan.
        Fight().ShutdownFight();
        Plan.Settings.FightMode = FightMode::Replay;
        Plan.Settings.GameReplay = LoadReplayFile(FileOf(name));
        Plan.Settings.ConstData = Plan.Settings.GameReplay->ConstData;
        Start(std::make_shared<UnityReplayServicesContainer>());
    }

    const std::filesystem::path EarlierFolder = std::filesystem::current_path();
};

TEST_F(ShownReplay, SavedInMidFightPlaysBackWithoutTheAssistHeroThatWasNeverPickedUp) {
    Plan.AddProp(9, PropType::HeroAssist);
    Plan.Level.BlockList[0].PropList.push_back({.PropId = 9});
    Launch();
    Start();
    RunTicks(5);
    Fight().MoveCallback(100, 900);
    RunTicks(5);
    // Taken after 5 + 5 ticks; the playback below runs 10 ticks to be compared at the same point.
    const int32_t hash = StateHash(*Fight().GameLogic);
    const LVector2 position = Player().Transform.Pos;

    Save("mine");
    EXPECT_THAT(Logs.Messages(LogLevel::Info), Contains("录像保存于Replay/mine.replay"));
    EXPECT_TRUE(std::filesystem::exists(FileOf("mine")));
    EXPECT_FALSE(std::filesystem::exists("Replay"));
    // Only the tick with the move is recorded, not all ten.
    EXPECT_EQ(World().SimulatorService->FrameRecord.size(), 1);

    PlayBack("mine");
    RunTicks(10);
    EXPECT_EQ(Player().Transform.Pos, position);
    EXPECT_EQ(StateHash(*Fight().GameLogic), hash);
    EXPECT_THAT(Errors(), IsEmpty());

    Save("again");
    EXPECT_FALSE(std::filesystem::exists(FileOf("again")));
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), Contains("录像回放不可再次保存"));
}

TEST_F(ShownReplay, AFailedSaveRaisesAndReportsNoSuccess) {
    Launch();
    Start();
    // Puts a folder where the replay file would go, so that writing it must fail.
    WriteFile(FileOf("taken") / "file", "");

    EXPECT_THROW(Save("taken"), IoError);
    for (const char* name : {"../outside", "/outside", "a/./b", "a\\b", ""}) {
        EXPECT_ERROR(Save(name), ArgumentError, "cannot be the name of a replay");
    }
    EXPECT_FALSE(Logs.Contains("录像保存于"));
    EXPECT_FALSE(std::filesystem::exists(FileOf("../outside")));
}

TEST_F(ShownReplay, LooksInTheApplicationForARowThatItLacks) {
    Plan.AddSkill(77);
    Launch();
    Start();
    Save("mine");
    PlayBack("mine");
    GameEntry::GameConfig->LoadConfigInfo(InfoKind::SkillInfo, 77, {}, {});
    RunFrames(2);

    IGameConfigService& config = *World().GameConfigService;
    // The replay lacks row 77, which no one in the fight uses, but the application has just loaded
    // it. Row 78 is in neither: HasInfo still says true, so only the null from GetInfoById tells
    // that it is missing.
    EXPECT_NE(config.GetInfoById<SkillInfo>(77), nullptr);
    EXPECT_TRUE(config.HasInfo(InfoKind::SkillInfo, 78));
    EXPECT_EQ(config.GetInfoById<SkillInfo>(78), nullptr);
    EXPECT_THAT(Errors(), Contains("没有找到id:78的SkillInfo配置").Times(2));
}

}  // namespace
}  // namespace tavro
