/*
 * Runs whole fights from Lua on logic-only services and compares them with the same sample fight
 * played directly in C++. The fixture gives the script two helpers: NewFight assembles, starts and
 * returns a fight, and RunToTheEnd steps it until it stops simulating. The tests build on these to
 * cover replays, set-ups made by hand, and server frames. Others check the limits set to a script:
 * what it may not change once a fight has started, what becomes of handles after the fight, and
 * how failed starts are survived.
 */
#include "core/file.h"
#include "core/json.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/fight_result.h"
#include "fight/framework/records/fight_server_config.h"
#include "math/ltime.h"
#include "presentation/fight_component.h"
#include "presentation/services/res_service.h"
#include "script_test_fixture.h"
#include "support/sample_fights.h"
#include "support/test_files.h"

namespace tavro {
namespace {

/// A script that can make logic-only fights of the sample's first level.
class FightScript : public ScriptTest {
protected:
    // NewFight fills in the state before DoAwake and DoStart, because a started fight refuses a
    // new ConstData. The globals `Content` and `SetUp` are read when NewFight is called, so they
    // may be set after the script has loaded, but SetUpJson has to be there before the conversion
    // in the last line.
    void SetUp() override {
        Start(R"(
            function Bridge:Update(delta, unscaled) Updates = (Updates or 0) + 1 end

            function NewFight(mode, setUp, replay)
                local services = PureServicesContainer.new(Content)
                local state = services:GetService(IConstStateService)
                state.FightMode, state.UpdateDeltaTime, state.ConstData, state.GameReplay = mode, 30, setUp, replay
                local logic = GameLogic.new()
                logic:DoAwake(services)
                logic:DoStart()
                logic.SimulatorService:StartSimulate()
                return logic
            end

            function RunToTheEnd(logic)
                while logic.SimulatorService.IsSimulating do logic:DoUpdate(0.3) end
                return logic.SimulatorService.World.ProcedureSystem.FightResult
            end
        )");
        Domain().Globals().Set("Content", SampleContent()->Data());
        Domain().Globals().Set("SetUpJson", ReadFile(SampleFights[0].SetUpFile(), MostTestFileBytes));
        Lua("SetUp = FightServer.ConvertJsonToFightConstData(SetUpJson)");
    }
};

TEST_F(FightScript, RunsAFightAsTheProgramDoesAndPlaysItsReplayBack) {
    // Deterministic logic is what this rests on: the fight, its replay and the C++ run must all
    // give the same result, compared as JSON text. The replay is saved before DoDestroy, while the
    // fight still has its record, and is then played with the set-up stored in it.
    Lua(R"(
        local logic = NewFight(FightMode.Client, SetUp)
        local simulator = logic.SimulatorService
        simulator:SetAutoFight(true) simulator:SetAutoAssist(true) simulator:SetAutoDragon(true)
        Result = RunToTheEnd(logic)
        assert(next(simulator.World.DataSystem:GetFightContribution()))
        logic.ResService:SaveReplay("won")
        logic:DoDestroy()

        local replay = GameReplay.Load("won")
        Replayed = RunToTheEnd(NewFight(FightMode.Replay, replay.ConstData, replay))
    )");
    const std::string expected = ToJson(*SampleFights[0].Play().Result);
    EXPECT_EQ(Eval<std::string>("JsonMapper.ToJson(Result)"), expected);
    EXPECT_EQ(Eval<std::string>("JsonMapper.ToJson(Replayed)"), expected);
    EXPECT_TRUE(std::filesystem::exists(app.Settings.Engine.PersistentFolder / "Replay/won.replay"));
}

TEST_F(FightScript, PlaysAReplayWhoseFramesItsScriptsCanOnlyRead) {
    // The loop stops as soon as the record holds the tick of the replay's first frame. Lua counts
    // from 1 and ticks from 0, so tick t is found at index t + 1.
    Lua(R"(
        local logic = NewFight(FightMode.Client, SetUp)
        local simulator = logic.SimulatorService
        simulator:SetAutoFight(true) simulator:SetAutoAssist(true) simulator:SetAutoDragon(true)
        RunToTheEnd(logic)
        logic.ResService:SaveReplay("edited")
        logic:DoDestroy()
        Replay = GameReplay.Load("edited")
        Logic = NewFight(FightMode.Replay, Replay.ConstData, Replay)
        while #Logic.SimulatorService.FrameRecord <= Replay.FrameRecord[1].Tick do Logic:DoUpdate(0.3) end
        Stepped = Logic.SimulatorService.FrameRecord[Replay.FrameRecord[1].Tick + 1]
    )");
    // The frame stepped is the replay's own: moving it to a later tick would change what that tick plays.
    ASSERT_TRUE(Eval("Stepped.Tick == Replay.FrameRecord[1].Tick and #Stepped.Inputs > 0"));
    EXPECT_ERROR(Lua("Stepped.Tick = Replay.FrameRecord[2].Tick"), ScriptError, "cannot be changed");
    EXPECT_ERROR(Lua("Stepped.Inputs:Clear()"), ScriptError, "cannot be changed");
    // After both refusals the rest of the replay must still lead to the sample's result, which
    // shows that nothing was changed on the way to the errors.
    EXPECT_EQ(Eval<std::string>("JsonMapper.ToJson(RunToTheEnd(Logic))"), ToJson(*SampleFights[0].Play().Result));
}

TEST_F(FightScript, SavesAndLoadsReplaysOnlyByNamesThatStayInTheReplayFolder) {
    // An empty file as the target: a save that got through by one of the names below would leave
    // content in it.
    WriteFile(app.Folder / "outside.replay", "");
    // Links that someone has planted in the folder, to a folder outside and at a replay's own name.
    const std::filesystem::path replays = UnityResService::ReplayFolder();
    // The links need the folder to exist, and no replay has been saved yet that could have created
    // it.
    std::filesystem::create_directories(replays);
    std::filesystem::create_directory_symlink(app.Folder.Path, replays / "link");
    std::filesystem::create_symlink(app.Folder / "outside.replay", replays / "planted.replay");
    // The fight runs to its end first, so that there is a replay to save and the refusals below
    // concern the name.
    Lua(R"(
        Logic = NewFight(FightMode.Client, SetUp)
        RunToTheEnd(Logic)
    )");
    // The names climb out of the folder, start at the root, climb out after a harmless first part,
    // use a backslash, pass through a linked folder, and hit a link in place of the file.
    for (const char* name : {"../../outside", "/outside", "a/../../b", "a\\b", "link/outside", "planted"}) {
        SCOPED_TRACE(name);
        // Passed as a global and not pasted into the Lua text, where the backslash in `a\b` would
        // be read as an escape.
        Domain().Globals().Set("Name", name);
        EXPECT_ERROR(Lua("Logic.ResService:SaveReplay(Name)"), std::exception, "cannot be the name of a replay");
        EXPECT_ERROR(Lua("GameReplay.Load(Name)"), std::exception, "cannot be the name of a replay");
    }
    EXPECT_EQ(ReadFile(app.Folder / "outside.replay", MostTestFileBytes), "");
    EXPECT_FALSE(std::filesystem::exists(app.Folder / "b.replay"));
}

TEST_F(FightScript, ReadsAFightThatItHasSetUpByHand) {
    // One hero is borrowed from the sample, and the rest is written as plain tables that become
    // records. The player has no dragon, which is why Dragon is nil below.
    Lua(R"(
        local hero = SetUp.TeamList[1].Players[1].HeroList[1]
        local setUp = FightConstData.new{LevelId = SetUp.LevelId, PlayerCount = 1, Difficulty = {}, LootData = {}}
        setUp.TeamList:Add{Players = {{Uin = 9, HeroList = {hero}, AssistSkill = {}, RuleList = {}}}}
        Logic = NewFight(FightMode.Client, setUp)
        Logic:DoUpdate(0.3)
        World = Logic.SimulatorService.World
        Heroes, HeroId = World.HeroSystem:GetHeroes(0), hero.HeroId
    )");
    for (const char* truth : {
             "World.Tick == 10 and World.LevelSystem.Info.LevelId == SetUp.LevelId",
             "#Heroes == 1 and Heroes[1].FightHeroData.HeroId == HeroId and Heroes[1]:GetHostileTeam() == EntityTeam.B",
             "Heroes[1].Attribute.CurHp == Heroes[1].Attribute.MaxHp and Heroes[1].Attribute.MaxHp > 0",
             "Heroes[1].Skiller:GetAllSkill()[1].SkillId > 0 and Heroes[1].EntityView == nil",
             "World.HeroSystem:GetPlayer(0) == World.HeroSystem:GetPlayer(0) and World.HeroSystem:GetPlayer(5) == nil",
             "World.HeroSystem:GetPlayer(0).Dragon == nil and World.ConstStateService.LocalPlayerId == 0",
         }) {
        EXPECT_TRUE(Eval(truth)) << truth;
    }
    // The three refusals differ in their reason: level data is read-only, while the set-up and
    // DoStart are closed because the fight has started.
    EXPECT_ERROR(Lua("World.LevelSystem.Info.LevelId = 1"), ScriptError, "cannot be changed");
    EXPECT_ERROR(Lua("Logic.ConstStateService.ConstData = nil"), ScriptError, "has started");
    EXPECT_ERROR(Lua("Logic:DoStart()"), ScriptError, "has started");
}

TEST_F(FightScript, CannotChangeTheSetUpOfARunningFight) {
    // The script tries three ways to reach the set-up of a running fight: the object it was made
    // from, a record that takes over its team list, and a replay that refers to it. Emptying each
    // of them must leave the fight's own set-up alone, or the result would no longer match the
    // sample's.
    Lua(R"(
        Logic = NewFight(FightMode.Client, SetUp)
        local simulator = Logic.SimulatorService
        simulator:SetAutoFight(true) simulator:SetAutoAssist(true) simulator:SetAutoDragon(true)

        local running = Logic.ConstStateService.ConstData
        local byField = FightConstData.new{TeamList = running.TeamList}
        local byReference = GameReplay.new{ConstData = running}.ConstData
        for _, setUp in ipairs{SetUp, byField, byReference} do
            setUp.TeamList[1].Players[1].HeroList[1].SkillList:Clear()
            setUp.TeamList[1].Players:Clear()
            setUp.Difficulty = nil
        end
        assert(#running.TeamList[1].Players == 1)
        Result = RunToTheEnd(Logic)
    )");
    EXPECT_EQ(Eval<std::string>("JsonMapper.ToJson(Result)"), ToJson(*SampleFights[0].Play().Result));
    // Reached directly, the running set-up raises an error instead of accepting the change.
    EXPECT_ERROR(Lua("Logic.ConstStateService.ConstData.TeamList:Clear()"), ScriptError, "cannot be changed");
}

TEST_F(FightScript, AddsSkillsAndSetsHitPoints) {
    // AddSkill(0) adds nothing, so the hero ends up with two skills, 7 and 8. Skill 7 is given
    // without a level and gets level 1.
    Lua(R"(
        Hero, Dragon = FightHeroData.new(), FightDragon.new()
        Hero:AddSkill(7) Hero:AddSkill(0) Hero:AddSkill(8, 2, LFloat.half, 3)
        Dragon:AddSkill(9, 4, 0, 0)
        Attribute = NewFight(FightMode.Client, SetUp).SimulatorService.World.HeroSystem:GetHeroes(0)[1].Attribute
        Attribute.MaxHp, Attribute.CurHp = 50, 20
    )");
    EXPECT_TRUE(
        Eval("#Hero.SkillList == 2 and Hero.SkillList[1].SkillLevel == 1 and Dragon.SkillList[1].SkillId == 9"));
    EXPECT_TRUE(Eval("Hero.SkillList[2].SkillEffect == LFloat.half"));
    EXPECT_TRUE(Eval("Attribute.MaxHp:ToInt() == 50 and Attribute.CurHp:ToInt() == 20"));
}

TEST_F(FightScript, NeitherUpdatesAFightBeforeItsStartNorStartsOneThatIsOver) {
    // An update before DoStart passes without a word, as the single logged error belongs to the
    // second StartSimulate. Settling the victory ends the simulation, and starting again must not
    // revive it.
    Lua(R"(
        local early = GameLogic.new()
        early:DoAwake(UnityGameServicesContainer.new())
        early:DoUpdate(0.3)

        Simulator = NewFight(FightMode.Client, SetUp).SimulatorService
        Simulator.World.ProcedureSystem:SettleVictory()
        Simulator:StartSimulate()
    )");
    EXPECT_FALSE(Eval("Simulator.IsSimulating"));
    EXPECT_THAT(app.Errors(), testing::ElementsAre("Already started!"));
}

TEST_F(FightScript, AHandleKeptAfterItsFightRaisesAnError) {
    // Each handle comes from a different depth of the fight, down to a list inside the level's
    // row. Destroying the fight, dropping the last script reference and collecting garbage leaves
    // them all pointing at nothing.
    Lua(R"(
        Logic = NewFight(FightMode.Client, SetUp)
        Logic:DoUpdate(0.3)
        Simulator = Logic.SimulatorService
        World = Simulator.World
        Level, Hero = World.LevelSystem, World.HeroSystem:GetHeroes(0)[1]
        Attribute, Row, Skill = Hero.Attribute, Level.Info.BlockList, Hero.Skiller:GetAllSkill()[1]
        assert(IsAlive(Hero))
        Logic:DoDestroy()
        Logic = nil
        collectgarbage()
    )");
    for (const char* use : {"Simulator.IsPause", "World.Tick", "Level.IsVictory", "Hero.IsDead", "Attribute.CurHp",
                            "#Row", "Skill.SkillId"}) {
        EXPECT_ERROR(Eval<ScriptValue>(use), ScriptError, "is gone") << use;
    }
    // IsAlive is how a script can ask without risking the error that the uses above raise.
    EXPECT_FALSE(Eval("IsAlive(Hero)"));
}

TEST_F(FightScript, SurvivesAScriptThatPressesOnWithAFightThatFailedToStart) {
    // Each round spoils one part of a set-up converted anew, so that the faults do not add up.
    // Spoiling the state's own ConstData works here because the fight has not started.
    // StartSimulate must fail in all four rounds; the calls after it are made for their side
    // effects, and it does not matter whether they raise errors, as long as the program keeps
    // running.
    Lua(R"(
        local faults = {
            function(setUp) setUp.Difficulty = nil end,
            function(setUp) setUp.LevelId = -1 end,
            function(setUp) setUp.TeamList[1].Players[1].AssistSkill = nil end,
            function(setUp) setUp.TeamList[1].Players[1].HeroList[2].HeroId = -1 end,
        }
        Failures = 0
        for _, spoil in ipairs(faults) do
            local logic = GameLogic.new()
            logic:DoAwake(PureServicesContainer.new(Content))
            local state, simulator = logic.ConstStateService, logic.SimulatorService
            state.UpdateDeltaTime, state.ConstData = 30, FightServer.ConvertJsonToFightConstData(SetUpJson)
            spoil(state.ConstData)
            pcall(logic.DoStart, logic)
            if not pcall(simulator.StartSimulate, simulator) then Failures = Failures + 1 end

            pcall(simulator.StartSimulate, simulator)
            pcall(logic.DoUpdate, logic, 0.3)
            pcall(simulator.SetAutoFight, simulator, true)
            pcall(function() simulator.World.ProcedureSystem:SettleVictory() end)
            pcall(logic.DoDestroy, logic)
        end
    )");
    EXPECT_EQ(Eval<int>("Failures"), 4);
}

TEST_F(FightScript, FeedsAMultiFightWithFramesOneByOneOrInAList) {
    // Each reading of this clock is 30 milliseconds after the one before, so time passes without
    // waiting and the test does not depend on the machine's speed.
    LTime::SetClock([now = LTime::TimePoint()]() mutable { return now += std::chrono::milliseconds(30); });
    // Frames 2 and 3 arrive before 0 and 1, as a table, a record and a list. The crowded frame
    // starts with one input and gets 256 more, 257 in all, so it is refused as a whole and tick 4
    // never enters the fight.
    Lua(R"(
        Logic = NewFight(FightMode.Multi, SetUp)
        local simulator = Logic.SimulatorService
        local function Frame(tick) return {Tick = tick, Inputs = {{Tick = tick}}} end
        simulator:OnServerFrame(Frame(2))
        simulator:OnServerFrame(ServerFrame.new(Frame(3)))
        simulator:OnServerFrame{Frame(0), Frame(1)}
        local crowded = Frame(4)
        for i = 2, 257 do crowded.Inputs[i] = {Tick = 4} end
        Refusal = select(2, pcall(simulator.OnServerFrame, simulator, crowded))
        simulator:OnPlayerPing{SendTimestamp = 0}
        for i = 1, 20 do Logic:DoUpdate(0.03) end
    )");
    // The clock is shared by the whole program, so it is put back before the checks.
    LTime::SetClock({});
    // The newest frame is held back.
    EXPECT_EQ(Eval<int>("Logic.SimulatorService.World.Tick"), 3);
    EXPECT_THAT(Eval<std::string>("Refusal"),
                testing::HasSubstr("the frame of tick 4: the number of inputs in a frame: 257 is more than 256"));
}

TEST_F(FightScript, IsNotUpdatedWhileARealFightSimulates) {
    // The count starts anew for each measurement, since the script has been updated since its
    // launch.
    const auto updatesInAFrame = [&] {
        Lua("Updates = 0");
        app.RunFrames(1);
        return Eval<int>("Updates");
    };
    GameEntry::Fight->StartSkipFight(Eval<std::shared_ptr<GameLogic>>("NewFight(FightMode.Client, SetUp)"));
    // A paused fight still counts as simulating, so the script's Update stays off until the fight
    // is shut down.
    GameEntry::Fight->SetGamePause(true);
    EXPECT_EQ(updatesInAFrame(), 0);
    GameEntry::Fight->ShutdownSkipFight();
    EXPECT_EQ(updatesInAFrame(), 1);
}

}  // namespace
}  // namespace tavro
