/*
 * Feeds JSON texts built in place to FightServer's readers of set-ups and frames, and checks what
 * they keep, what they pass over and which fault they name. Helpers repeat an item to just at or
 * just past a limit, and the tests put the result into a text that is either closed properly or
 * broken off. The tables pair such a text with the message that its refusal must carry. Each case
 * is parsed afresh, so no test depends on another having run.
 */
#include "core/deep_copy.h"
#include "core/json.h"
#include "fight/framework/check/fight_server.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "support/expectations.h"

namespace tavro {
namespace {

// The items come without enclosing brackets, so that a caller can add more after them or leave the
// list open. A count of 0 gives an empty text.
std::string Items(std::string_view item, int32_t count) {
    std::string items;
    for (int32_t i = 0; i < count; ++i) items.append(i ? "," : "").append(item);
    return items;
}

/// Attributes of the codes from 1, as a map or as the report's list, and a comma.
std::string Attributes(int32_t count, bool asList) {
    // The comma after the last entry lets a caller put one more straight behind it, such as the
    // 257th code. Used as the end of a list, the text would be malformed.
    std::string attributes;
    for (int32_t code = 1; code <= count; ++code)
        attributes += asList ? Format(R"({{"Type":{0},"Value":1}},)", code) : Format(R"("{0}":1,)", code);
    return attributes;
}

TEST(ReportedSetUp, IsRefusedAtTheFirstListItemAboveItsLimit) {
    // Were the rest read, the set-up would be refused as malformed instead.
    const std::string cut = R"(,"Name":)";
    // Left open inside the first hero, so that a case can go on with any key of a hero. Closing it
    // takes the hero, its list, the player, the players, the team, the teams and the set-up, in
    // that order.
    const std::string hero = R"({"TeamList":[{"Players":[{"HeroList":[{)";
    // Players are counted across the teams: 200 in the first and 57 in the second make 257, though
    // neither list is too long by itself. Heroes, skills, rules and attributes are counted for
    // their own player or hero, whose number the message gives.
    const std::pair<std::string, std::string> setUps[] = {
        {R"({"TeamList":[{"Players":[)" + Items("{}", 200) + R"(]},{"Players":[)" + Items("{}", 57) + cut,
         "TeamList[1].Players: the number of players in the fight: 257 is more than 256"},
        {R"({"TeamList":[{},{},{})" + cut, "TeamList: the number of teams: 3 is more than 2"},
        {R"({"TeamList":[{"Players":[{},{"HeroList":[)" + Items("{}", 17) + cut,
         "TeamList[0].Players[1].HeroList: player 1: the number of heroes of a player: 17 is more than 16"},
        {R"({"TeamList":[{"Players":[{"HeroList":[{"FightSkills":[)" + Items("{}", 129) + cut,
         "HeroList[0].FightSkills: player 0: the number of skills of a fighter: 129 is more than 128"},
        {R"({"TeamList":[{"Players":[{"Dragon":{"SkillList":[)" + Items(R"({"SkillId":1})", 129) + cut,
         "Dragon.SkillList[128]: player 0: the number of skills of a fighter: 129 is more than 128"},
        {R"({"TeamList":[{"Players":[{"RuleList":[)" + Items(R"({"RuleType":1})", 129) + cut,
         "Players[0].RuleList: player 0: the number of rules of a player: 129 is more than 128"},
        {R"({"PlayerCount":257)" + cut, "PlayerCount: the number of players in the fight: 257 is more than 256"},
        // A hero's own list counts only when no reported one takes its place, which is known at the end of the hero.
        {R"({"TeamList":[{"Players":[{"HeroList":[{"SkillList":[)" + Items("{}", 129) + "]}]}" + cut,
         "player 0: the number of skills of a fighter: 129 is more than 128"},
        // Whatever comes first is refused first, and nothing after it is read.
        {R"({"PlayerCount":"x","TeamList":[{"Players":[)" + Items("{}", 257) + cut,
         "PlayerCount: expected a 32-bit integer, found \"x\""},
        {R"({"TeamList":[{"Players":[{"HeroList":[{"SkillList":[{"_":5}]}]},{"HeroList":[)" + Items("{}", 17) + cut,
         "player 1: the number of heroes of a player: 17 is more than 16"},
        {R"({"TeamList":[{"Players":[{"HeroList":[{"FightSkills":{},"SkillList":[)" + Items("{}", 129) + "]}]}" + cut,
         "HeroList[0].FightSkills: expected an array, found an object"},
        // At the first key or type past the limit, before its value.
        {hero + R"("AttrDic":{)" + Attributes(256, false) + R"("257":)",
         "HeroList[0].AttrDic: player 0: the number of attributes of a hero: 257 is more than 256"},
        {hero + R"("FightAttrs":[)" + Attributes(256, true) + R"({"Type":257,"Value":1})" + cut,
         "HeroList[0].FightAttrs[256]: player 0: the number of attributes of a hero: 257 is more than 256"},
    };
    for (const auto& [json, message] : setUps) {
        // The kind of error follows from the expected message: a number above its limit must be a
        // LimitError, any other fault a DataError. Later tests name DataError for messages about
        // limits too, so the narrower type is checked only here.
        if (message.find(" is more than ") != std::string::npos)
            EXPECT_ERROR(FightServer::ConvertJsonToFightConstData(json), LimitError, message);
        else
            EXPECT_ERROR(FightServer::ConvertJsonToFightConstData(json), DataError, message);
    }

    // 129 skills in SkillList would be one too many, but the FightSkills after them take their
    // place, so the hero is accepted with a single skill.
    const std::string replaced = R"({"TeamList":[{"Players":[{"HeroList":[{"SkillList":[)" + Items("{}", 129) +
                                 R"(],"FightSkills":[{"SkillId":4}]}]}]}]})";
    EXPECT_EQ(
        FightServer::ConvertJsonToFightConstData(replaced)->TeamList[0]->Players[0]->HeroList[0]->SkillList.size(), 1u);

    // A code given again takes no place of its own.
    const std::string again = Attributes(256, true) + Items(R"({"Type":1,"Value":2})", 300);
    // The hero's pointer is returned by value, as the set-up that it is taken from is a temporary
    // and is gone once the lambda returns.
    const auto heroOf = [](const std::string& setUp) {
        return FightServer::ConvertJsonToFightConstData(setUp)->TeamList.at(0)->Players.at(0)->HeroList.at(0);
    };
    // The list has 556 entries but only 256 different codes: the limit is on codes, not on
    // entries.
    EXPECT_EQ(heroOf(hero + R"("FightAttrs":[)" + again + "]}]}]}]}")->AttrDic.size(), 256u);
    // The keys "1" and "01" differ as texts but are the same code, so neither adds to the 256
    // already there.
    const std::string dicAgain = Attributes(256, false) + R"("1":2,"01":3)";
    EXPECT_EQ(heroOf(hero + R"("AttrDic":{)" + dicAgain + "}}]}]}]}")->AttrDic.size(), 256u);
}

// A repeated key counts as though the earlier ones were absent: so do the players that they listed.
TEST(ReportedSetUp, CountsOnlyThePlayersOfTheListsThatItKeeps) {
    const std::string twoHundred = R"("Players":[)" + Items("{}", 200) + "]";
    // The second list of the first team replaces its 200 players by 100, and 156 more make exactly
    // 256. Were the 200 still counted, the set-up would be refused. Indices run on from team to
    // team, so the last player has 255.
    const auto setUp =
        FightServer::ConvertJsonToFightConstData(R"({"TeamList":[{)" + twoHundred + R"(,"Players":[)" +
                                                 Items("{}", 100) + R"(]},{"Players":[)" + Items("{}", 156) + "]}]}");
    EXPECT_EQ(setUp->TeamList.at(0)->Players.size(), 100u);
    EXPECT_EQ(setUp->TeamList.at(1)->Players.back()->PlayerIndex, 255);

    // One hero too many makes the reader name the player, which shows where its numbering stands.
    // After a repeated Players the second player is 1, not 201; after a repeated TeamList, one
    // player in the first team makes the second team's second player 2.
    const std::string seventeenHeroes = R"({"HeroList":[)" + Items("{}", 17) + "]}";
    const std::pair<std::string, std::string> setUps[] = {
        {R"({"TeamList":[{)" + twoHundred + R"(,"Players":[{},)" + seventeenHeroes + "]}]}",
         "Players[1].HeroList: player 1: the number of heroes of a player"},
        {R"({"TeamList":[{)" + twoHundred + R"(}],"TeamList":[{"Players":[{}]},{"Players":[{},)" + seventeenHeroes +
             "]}]}",
         "Players[1].HeroList: player 2: the number of heroes of a player"},
        {R"({"TeamList":[{)" + twoHundred + R"(,"Players":[)" + Items("{}", 100) + R"(]},{"Players":[)" +
             Items("{}", 157) + "]}]}",
         "TeamList[1].Players: the number of players in the fight: 257 is more than 256"},
    };
    for (const auto& [json, message] : setUps)
        EXPECT_ERROR(FightServer::ConvertJsonToFightConstData(json), DataError, message);
}

TEST(ReportedSetUp, IsRefusedAtItsFirstFault) {
    // A count written as "300" is first read as a number and then held against the limit, while
    // 5000000000 does not fit 32 bits and fails for its kind. Text after a complete set-up makes
    // the whole malformed.
    const std::pair<std::string, std::string> setUps[] = {
        {R"({"PlayerCount":"300"})", "PlayerCount: the number of players in the fight: 300 is more than 256"},
        {R"({"PlayerCount":5000000000})", "PlayerCount: expected a 32-bit integer"},
        {R"({"TeamList":[{"Players":[{"HeroList":[{"_":5,"SkillList":[{}]}]}]}],"LevelId":"x"})",
         "LevelId: expected a 32-bit integer"},
        {R"({"TeamList":[{"Players":[{"HeroList":[5]}]}]})", "Players[0].HeroList[0]: expected a FightHeroData"},
        {R"({"TeamList":[{"Players":[{"HeroList":[{"FightAttrs":[{"Type":null,"Value":1}]}]}]}]})",
         "FightAttrs[0].Type: expected a 32-bit integer, found null"},
        {R"({"TeamList":)", "malformed JSON"},
        {R"({"TeamList":[{"Players":[{},{}]}]})" + std::string(" }"), "malformed JSON"},
    };
    for (const auto& [json, message] : setUps)
        EXPECT_ERROR(FightServer::ConvertJsonToFightConstData(json), DataError, message);
}

// As the JSON conventions read every other text: a 32-bit integer may be written as a decimal text and a flag as a
// text of true or false, wherever a report holds one. A scaled value takes a number only.
TEST(ReportedSetUp, TakesIntegersAndFlagsWrittenAsTextsWhereverTheyLie) {
    const auto setUp = FightServer::ConvertJsonToFightConstData(R"({"LevelId":"3","OnlyVictory":"TRUE",
        "TeamList":[{"Players":[{"Uin":"77","HeroList":[{"HeroId":"5","FightAttrs":[{"Type":"1","Value":"9000"}],
        "FightSkills":[{"SkillId":"8","SkillLevel":"2","SkillEffect":"4000"}]}]}]}]})");
    EXPECT_EQ(setUp->LevelId, 3);
    EXPECT_TRUE(setUp->OnlyVictory);
    const FightPlayer& player = *setUp->TeamList.at(0)->Players.at(0);
    EXPECT_EQ(player.Uin, 77);
    const FightHeroData& hero = *player.HeroList.at(0);
    EXPECT_EQ(hero.HeroId, 5);
    // The scaled value written as "9000" is not refused but leaves zero. The fallback of Raw(1)
    // differs from that, so the check also shows that the attribute has an entry. The skill's
    // effect of "4000" likewise stays at its default.
    EXPECT_EQ(hero.AttrDic.ValueOr(1, LFloat::Raw(1)), LFloat::Raw(0));
    EXPECT_TRUE(DeepEquals(hero.SkillList, {{8, 2, LFloat(), LFloat()}}));
    // A 64-bit integer has no such leave: here even a plain decimal text is refused.
    EXPECT_ERROR(FightServer::ConvertJsonToFightConstData(R"({"RandomSeed":"5"})"), DataError,
                 "RandomSeed: expected a 64-bit integer");
}

TEST(ReportedFrames, PassOverWhatNoFieldTakes) {
    const std::string frames =
        R"([{"Tick":3,"x":[)" + Items("{}", 1000) + R"(],"Inputs":[{"MovePos":7}],"y":{"a":1}}])";
    const auto read = FightServer::ConvertJsonToFrames(frames);
    // Stops the test when the size is wrong, as the indexing below does not check its range.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Tick, 3);
    EXPECT_EQ(read[0]->Inputs.at(0)->MovePos, 7);
}

// As a replay's frames are: the check's own replay must load again.
TEST(ReportedFrames, AreRefusedAtTheFirstInputAboveThePlayersAFightCanHave) {
    const auto frameOf = [](int32_t inputs) { return R"([{"Tick":1,"Inputs":[)" + Items("{}", inputs) + "]}]"; };
    // None of the 256 inputs names a player, and all of them stay: this reader counts entries and
    // does not drop repeated ones, unlike ConvertJsonToFramesFor.
    EXPECT_EQ(FightServer::ConvertJsonToFrames(frameOf(256)).at(0)->Inputs.size(), 256u);
    // Were the rest read, the frames would be refused as malformed instead.
    const std::string cut = R"([{"Tick":1,"Inputs":[)" + Items("{}", 257) + ",";
    EXPECT_ERROR(FightServer::ConvertJsonToFrames(cut), DataError,
                 "[0].Inputs: the number of inputs in a frame: 257 is more than 256");
}

TEST(ReportedFrames, KeepOnlyTheFirstInputOfEachPlayerThatTheFightCanHave) {
    const std::string frames = R"([{"Tick":1,"Inputs":[{"PlayerIndex":2,"MovePos":1},{"PlayerIndex":0,"MovePos":2},
        {"PlayerIndex":9},{"PlayerIndex":2,"MovePos":3},{"PlayerIndex":-1},{"PlayerIndex":7,"MovePos":4}]},
        {"Tick":2,"Inputs":[{"PlayerIndex":5}]}])";
    // Player 1 may send but has no input in the frame, and none is made up for it. The inputs of 9
    // and -1 are dropped as they are not listed here.
    const int32_t players[] = {0, 1, 2, 7};
    const auto read = FightServer::ConvertJsonToFramesFor(frames, players);
    ASSERT_EQ(read.size(), 2u);
    std::vector<std::pair<int32_t, int64_t>> kept;
    for (const auto& input : read[0]->Inputs) kept.emplace_back(input->PlayerIndex, input->MovePos);
    // The inputs stay in the order in which they came, not in that of the players, and the second
    // one of player 2, with MovePos 3, does not replace the first.
    EXPECT_THAT(kept, testing::ElementsAre(testing::Pair(2, 1), testing::Pair(0, 2), testing::Pair(7, 4)));
    // The frame stays, so that its tick is not given the empty inputs of a tick without one.
    EXPECT_TRUE(read[1]->Inputs.empty());
    // Dropping the input of player 9 does not hide the null behind it: a null is refused whichever
    // players are asked for.
    EXPECT_ERROR(FightServer::ConvertJsonToFramesFor(R"([{"Inputs":[{"PlayerIndex":9},null]}])", players), DataError,
                 "[0]: Inputs holds a null");
}

}  // namespace
}  // namespace tavro
