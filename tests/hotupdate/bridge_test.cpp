/*
 * Checks the traffic in both directions between GameBridgeComponent and the `Bridge` table of a
 * Lua script. Tests launch a small script with Start, call the component through
 * GameEntry::GameBridge, and read Lua globals back with Eval to see what arrived. Others follow
 * the way back: results that become C++ values, defaults where the script has no fitting function,
 * and callbacks handed to Lua. The last test uses a bridge with no script launched.
 */
#include "app/sdk/sdk_records.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/engine/scene/node.h"
#include "script_test_fixture.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

using Bridge = ScriptTest;

/// Makes every function that the entry class lacks write its name and arguments into `Calls`.
constexpr const char* RecordEveryCall = R"lua(
    Calls = {}
    setmetatable(Bridge, {__index = function(_, name)
        if name == "Update" or name == "Shutdown" then return nil end
        return function(...)
            local arguments = table.pack(...)
            for i = 1, arguments.n do
                arguments[i] = type(arguments[i]) == "function" and "function" or tostring(arguments[i])
            end
            Calls[#Calls + 1] = name .. "(" .. table.concat(arguments, ", ") .. ")"
            if name == "GetDateTime" then return DateTime.FromTimestamp(0) end
            if name == "StartFightTest" then return true end
        end
    end})
)lua";

// The recorder answers for each function by name, and the texts it gathers must equal, in order,
// those that the macros gather here. A wrong name, a swapped argument or a call made twice shows
// up as a differing entry.
TEST_F(Bridge, ForwardsEveryOperationByItsNameWithItsArguments) {
    Start(RecordEveryCall);
    GameBridgeComponent& bridge = *GameEntry::GameBridge;
    // Without this the SendHeartBeat below would leave no entry, since the heartbeat runs the
    // function that is looked up here.
    bridge.InitHeartBeatFunction();
    const auto nothing = [] {};

    std::vector<std::string> expected;
// Both macros use the locals `bridge` and `expected`. The comma operator makes the call first and
// then stores its text.
#define EXPECT_CALL_AS(call, text) (bridge.call, expected.push_back(text))
// The source text of the call is the expectation: StartFightReplay("name", 1, "path") becomes
// StartFightReplay(name, 1, path). Arguments must therefore be literals that Lua prints alike,
// with the space after each comma that the recorder puts there.
#define EXPECT_PLAIN_CALL(call) EXPECT_CALL_AS(call, ReplaceAll(#call, "\"", ""))
    EXPECT_PLAIN_CALL(RestartGame());
    EXPECT_PLAIN_CALL(ShowAccountLayer());
    EXPECT_PLAIN_CALL(RequestGroupList());
    EXPECT_PLAIN_CALL(OnSdkLoginFailure());
    EXPECT_PLAIN_CALL(OnSdkPaySuccess());
    EXPECT_PLAIN_CALL(OnSdkPayFailure());
    EXPECT_PLAIN_CALL(OnSdkPayCancel());
    EXPECT_PLAIN_CALL(OnLogout());
    EXPECT_PLAIN_CALL(SendHeartBeat());
    EXPECT_PLAIN_CALL(CloseSyncConnect());
    EXPECT_PLAIN_CALL(GetPveTeamHero());
    EXPECT_PLAIN_CALL(ExitFight());
    EXPECT_PLAIN_CALL(HandleOnShow());
    EXPECT_PLAIN_CALL(HandleOnHide());
    EXPECT_PLAIN_CALL(HandleQueryShow());
    EXPECT_PLAIN_CALL(OpenLevelEditor());
    EXPECT_PLAIN_CALL(OnShareSuccess("json", 999, false));
    EXPECT_PLAIN_CALL(ShowConfirmText("text"));
    EXPECT_PLAIN_CALL(OnSdkCallClient("json"));
    EXPECT_PLAIN_CALL(ShowFloatTip("tip"));
    EXPECT_PLAIN_CALL(TrackNewGuideEvent("step"));
    // The number does not fit in 32 bits, so a narrowing on the way to Lua would change its
    // digits.
    EXPECT_PLAIN_CALL(GetDateTime(5000000000));
    EXPECT_PLAIN_CALL(SyncSendLoadingProgress(40));
    EXPECT_PLAIN_CALL(SyncGetMissFightFrames(7));
    EXPECT_PLAIN_CALL(SyncSendPing(6000000000));
    EXPECT_PLAIN_CALL(GetAssistHero(3));
    EXPECT_PLAIN_CALL(GetFightHeroData(4));
    EXPECT_PLAIN_CALL(StartFightReplay("name", 1, "path"));
    EXPECT_PLAIN_CALL(PlayHeroShow(5));
    EXPECT_PLAIN_CALL(EnterFightGuide(6));
    EXPECT_PLAIN_CALL(PlayBubble(7));
    EXPECT_PLAIN_CALL(PlayFightShow(8));
    EXPECT_PLAIN_CALL(StartMiniGame(1, 2));
    EXPECT_PLAIN_CALL(FireMiniGamePcKeyboardEvent(1, "W"));
    EXPECT_PLAIN_CALL(GetShareKeyValues(true));
    EXPECT_PLAIN_CALL(AddPropNumTest(3, 4));
    EXPECT_PLAIN_CALL(AddFriendTest(9));
    // From here on the recorded text differs from the source, so it is spelled out: objects print
    // as their type name, the enum value as a number, and functions as the fixed word that the
    // recorder writes.
    EXPECT_CALL_AS(DeserializeMessage(60005, "body"), "DeserializeMessage(60005, CodedInputStream)");
    EXPECT_CALL_AS(SyncUploadFightInput(PlayerInput()), "SyncUploadFightInput(PlayerInput)");
    EXPECT_CALL_AS(StartFightTest(std::make_shared<FightConstData>(), 3, FightMode::Multi),
                   "StartFightTest(FightConstData, 3, 1)");
    EXPECT_CALL_AS(ShowDialog(1, nothing), "ShowDialog(1, function)");
    EXPECT_CALL_AS(PlayFullScreenVideo(2, nothing), "PlayFullScreenVideo(2, function)");
    EXPECT_CALL_AS(ShowCustomStory(3, nullptr), "ShowCustomStory(3, nil)");
    EXPECT_CALL_AS(ShowRoleLevelTalk(4, {1, 2}, 1.5f, true), "ShowRoleLevelTalk(4, (1, 2), 1.5, true)");
    // The script gets two arguments here; the 1.5f of the C++ call is not among them.
    EXPECT_CALL_AS(ShowRoleLevelBlood(2, &app.App->Engine.Root(), 1.5f), "ShowRoleLevelBlood(2, Node)");

    // Nothing from before the script started is among them.
    EXPECT_THAT(Eval<std::vector<std::string>>("Calls"), ElementsAreArray(expected));
    // 37 plain calls and 8 spelled out. Comparing the lists would not notice a line dropped from
    // this test, as both would shrink together.
    EXPECT_EQ(expected.size(), 45);
}

TEST_F(Bridge, BringsResultsBack) {
    Start(R"(
        function Bridge.GetDateTime(timestamp) return DateTime.FromTimestamp(timestamp + 3600) end
        function Bridge.GetAssistHero(id) return id > 0 and FightHeroData.new{HeroId = id} or nil end
        function Bridge.GetPveTeamHero() return {{HeroId = 1}, FightHeroData.new{HeroId = 2}} end
        function Bridge.StartFightTest(data, version, mode) return data.LevelId == 7 and mode == FightMode.Multi end
        function Bridge.GetShareKeyValues(isTimeLine)
            local share = ShareInfo.new()
            share.Title, share.Data = "won", "center|0|0|5|5"
            return share
        end
        function Bridge.GetFightHeroData(id) return "a hero" end
    )");
    GameBridgeComponent& bridge = *GameEntry::GameBridge;
    // 31 days after the epoch is 1 February 1970, and the script adds an hour. The text puts the
    // month first.
    EXPECT_EQ(bridge.GetDateTime(86'400 * 31).ToString(), "02/01/1970 01:00:00");
    EXPECT_EQ(bridge.GetAssistHero(5)->HeroId, 5);
    // For 0 the Lua expression yields nil, which arrives as a null pointer.
    EXPECT_EQ(bridge.GetAssistHero(0), nullptr);
    // The script's list mixes a plain table with a record. Index 1 is its second entry, as C++
    // counts from 0.
    EXPECT_EQ(bridge.GetPveTeamHero().at(1)->HeroId, 2);
    // This call sets out from Lua, passes through the component and ends in the script's own
    // function.
    EXPECT_TRUE(Eval("GameEntry.GameBridge:StartFightTest({LevelId = 7}, 1, FightMode.Multi)"));
    EXPECT_EQ(std::get<std::string>(bridge.GetShareKeyValues(false)->Data), "center|0|0|5|5");
    EXPECT_ERROR(bridge.GetFightHeroData(1), ScriptError, "expected FightHeroData, got string");
}

// PlayBubble is declared with two parameters but called with one argument, so its body, which
// would raise an error, must not run. The other operations are not defined and give an empty
// value, false or null.
TEST_F(Bridge, IsSilentAboutWhatTheScriptLacksOrDeclaresWithAnotherCount) {
    Start("function Bridge.PlayBubble(id, extra) error('called') end");
    GameBridgeComponent& bridge = *GameEntry::GameBridge;
    bridge.PlayBubble(1);
    EXPECT_EQ(bridge.GetDateTime(5), DateTime());
    EXPECT_FALSE(bridge.StartFightTest(nullptr, 1, FightMode::Client));
    EXPECT_TRUE(bridge.GetPveTeamHero().empty());
    EXPECT_EQ(bridge.GetShareKeyValues(true), nullptr);
    EXPECT_TRUE(app.Errors().empty());
}

TEST_F(Bridge, ResolvesTheHeartBeatOnceAndOtherOperationsAtEachCall) {
    Start(R"(
        Calls = {}
        function Define(name, mark) Bridge[name] = function() Calls[#Calls + 1] = mark end end
        Define("SendHeartBeat", "first beat")
    )");
    GameBridgeComponent& bridge = *GameEntry::GameBridge;
    // No function has been looked up yet, so this beat leaves no mark: the list checked at the end
    // holds a single beat.
    bridge.SendHeartBeat();
    bridge.InitHeartBeatFunction();
    // The heartbeat goes on calling the function it found before this replacement, while
    // ExitFight, defined just now, is found at its call.
    Lua("Define('SendHeartBeat', 'second beat') Define('ExitFight', 'exit')");
    bridge.SendHeartBeat();
    bridge.ExitFight();
    EXPECT_THAT(Eval<std::vector<std::string>>("Calls"), ElementsAre("first beat", "exit"));
}

TEST_F(Bridge, ACallbackMayBeKeptAndCalledLater) {
    Start("function Bridge.PlayFullScreenVideo(id, onEnd) Timers.CallLater(onEnd) end");
    // The callback refers to this local after PlayVideo has returned, so the frame that runs it
    // must come before the scope ends.
    bool hasEnded = false;
    GameEntry::FGUI->PlayVideo(1, [&] { hasEnded = true; });
    EXPECT_FALSE(hasEnded);
    app.RunFrames(1);
    EXPECT_TRUE(hasEnded);
}

TEST(BridgeWithoutHost, RestartsTheApplicationItself) {
    NullBackend backend;
    Engine engine(backend);
    Framework framework(engine);
    GameBridgeComponent bridge;
    bridge.ExitFight();
    bridge.RestartGame();
    EXPECT_EQ(engine.State(), RunState::Restarting);
}

}  // namespace
}  // namespace tavro
