/*
 * Checks a replay's frame list: lookup by tick, removal of frames without an action, refusal of
 * null entries and a JSON round trip. The lookup tests edit FrameRecord directly between calls, so
 * an answer has to come from the list as it stands at that moment and not from what an earlier
 * call saw.
 */
#include "fight/framework/records/game_replay.h"

#include <gtest/gtest.h>

#include "core/deep_copy.h"
#include "core/error.h"
#include "core/json.h"

namespace tavro {
namespace {

std::shared_ptr<ServerFrame> Frame(int32_t tick, const std::vector<PlayerInput>& inputs = {}) {
    auto frame = std::make_shared<ServerFrame>();
    frame->Tick = tick;
    for (const PlayerInput& input : inputs) frame->Inputs.push_back(std::make_shared<PlayerInput>(input));
    return frame;
}

TEST(GameReplay, FindsTheFirstFrameOfATickInAnUnsortedRecord) {
    GameReplay replay;
    // Frames are compared as shared pointers, that is by identity, so for tick 7 the frame at
    // index 2 would fail although its tick is the same.
    replay.FrameRecord = {Frame(7), Frame(2), Frame(7)};

    EXPECT_EQ(replay.GetServerFrame(2), replay.FrameRecord[1]);
    EXPECT_EQ(replay.GetServerFrame(3), nullptr);
    EXPECT_EQ(replay.GetServerFrame(7), replay.FrameRecord[0]);
}

TEST(GameReplay, LookupFollowsEditsOfTheRecord) {
    GameReplay replay;
    replay.FrameRecord = {Frame(1), Frame(2)};
    // The miss comes first on purpose: a lookup that remembered it would not find the frame pushed
    // next.
    ASSERT_EQ(replay.GetServerFrame(3), nullptr);

    replay.FrameRecord.push_back(Frame(3));
    EXPECT_EQ(replay.GetServerFrame(3), replay.FrameRecord[2]);

    // Tick 3 moves from index 2 to index 0, so a remembered position would now lead to tick 1.
    std::swap(replay.FrameRecord[0], replay.FrameRecord[2]);
    EXPECT_EQ(replay.GetServerFrame(3), replay.FrameRecord[0]);

    replay.FrameRecord = {Frame(0), Frame(4), Frame(5)};
    EXPECT_EQ(replay.GetServerFrame(0), replay.FrameRecord[0]);

    // A list of the same length, asked for a later tick, and a tick changed in place.
    ASSERT_EQ(replay.GetServerFrame(4), replay.FrameRecord[1]);
    replay.FrameRecord = {Frame(6), Frame(5), Frame(8)};
    EXPECT_EQ(replay.GetServerFrame(8), replay.FrameRecord[2]);
    EXPECT_EQ(replay.GetServerFrame(5), replay.FrameRecord[1]);
    replay.FrameRecord[2]->Tick = 9;
    EXPECT_EQ(replay.GetServerFrame(9), replay.FrameRecord[2]);
    // The ticks are now 9, 5, 9: the earlier of the two nines wins, and the old tick 6 is gone.
    replay.FrameRecord[0]->Tick = 9;
    EXPECT_EQ(replay.GetServerFrame(9), replay.FrameRecord[0]);
    EXPECT_EQ(replay.GetServerFrame(6), nullptr);
}

TEST(GameReplay, KeepsOnlyFramesInWhichSomebodyActed) {
    GameReplay replay;
    // A default input counts as no action, so frame 0 goes just like frame 1, which has no input.
    // One acting player is enough to keep frame 3, and a MovePos of 0 is a real move because an
    // unset one is -1.
    replay.FrameRecord = {
        Frame(0, {PlayerInput{}}),         Frame(1),
        Frame(2, {{.AssistSkill = true}}), Frame(3, {PlayerInput{}, {.DragonSkill = true}}),
        Frame(4, {{.MovePos = 0}}),
    };

    replay.RemoveEmptyFrame();

    std::vector<int32_t> ticks;
    for (const auto& frame : replay.FrameRecord) ticks.push_back(frame->Tick);
    EXPECT_EQ(ticks, (std::vector{2, 3, 4}));
}

TEST(GameReplay, MissingFrameOrInputIsAnError) {
    GameReplay replay;
    replay.FrameRecord = {nullptr};
    EXPECT_THROW(replay.GetServerFrame(0), Error);

    replay.FrameRecord = {Frame(0)};
    replay.FrameRecord[0]->Inputs.push_back(nullptr);
    EXPECT_THROW(replay.RemoveEmptyFrame(), Error);
}

TEST(GameReplay, SurvivesJsonWithItsMapsInOrder) {
    const auto replay = FromJson<GameReplay>(R"({
        "FightConfig": {"HeroSpeed": 5, "PvpPropRuleList": [{"PropGroupList": ["1|2"]}]},
        "InfoList": [{"$type": "LevelInfo", "BlockList": [{"BlockPartList": [{"EnemyList": [{"EnemyId": 3}]}]}]}],
        "AssistHeroDic": {"2": {"AttrDic": {"3": 30, "1": 10}}, "1": {}},
        "EnemyAttributeDataDic": {"1001": {"Hp": 9000}},
        "ConstData": {"RandomSeed": 18446744073709551615, "Difficulty": {"AtkLv": 2}},
        "FrameRecord": [{"Tick": 4, "Inputs": [{"AssistSkill": true}]}]})");

    const auto copy = FromJson<GameReplay>(ToJson(replay));

    EXPECT_TRUE(DeepEquals(copy, replay));
    // Key 2 stands first in the text above, so a map sorted by key would begin with 1 and fail
    // here.
    EXPECT_EQ(copy.AssistHeroDic.begin()->first, 2);
    // The largest unsigned 64-bit number would lose digits on a detour through a double.
    EXPECT_EQ(copy.ConstData->RandomSeed, UINT64_MAX);
    EXPECT_EQ(copy.GetServerFrame(4)->Inputs.at(0)->MovePos, -1);
}

}  // namespace
}  // namespace tavro
