/*
 * Checks the records that set up a fight: how skills are added, what parsing leaves absent, and
 * the field names used for storage. Results are compared as JSON text or as names, so field order
 * counts too.
 */
#include "fight/framework/records/fight_const_data.h"

#include "core/json.h"
#include "support/expectations.h"

namespace tavro {
namespace {

TEST(FightSetUp, SkillZeroIsNeverAdded) {
    FightHeroData hero;
    hero.AddSkill(0);
    hero.AddSkill(0, 5, LFloat(1), LFloat(2));
    hero.AddSkill(8);
    // LFloat values are written in thousandths, so 1 appears as 1000.
    hero.AddSkill(9, 5, LFloat(1), LFloat(2));
    EXPECT_EQ(ToJson(hero.SkillList), R"([{"SkillId":8,"SkillLevel":1,"SkillEffect":0,"SkillExtraValue":0},)"
                                      R"({"SkillId":9,"SkillLevel":5,"SkillEffect":1000,"SkillExtraValue":2000}])");

    FightDragon dragon;
    // Zeros are skipped one by one, and the 7 between them is kept.
    dragon.AddSkillRange({0, 7, 0});
    EXPECT_EQ(ToJson(dragon.SkillList), R"([{"SkillId":7,"SkillLevel":1,"SkillEffect":0,"SkillExtraValue":0}])");
}

TEST(FightSetUp, RequiredPiecesThatAreLeftOutStayAbsent) {
    const auto setUp =
        FromJson<FightConstData>(R"({"TeamList": [{"Players": [{}, {"AssistSkill": {}, "RuleList": []}]}]})");
    // The first player is an empty object and the second gives both pieces, though empty: present
    // but empty differs from absent.
    const auto& players = setUp.TeamList.at(0)->Players;

    EXPECT_FALSE(setUp.Difficulty);
    EXPECT_FALSE(players.at(0)->AssistSkill);
    EXPECT_FALSE(players.at(0)->RuleList);
    EXPECT_TRUE(players.at(1)->AssistSkill);
    EXPECT_TRUE(players.at(1)->RuleList);
}

TEST(FightSetUp, ReplaysStorePropertiesUnderTheirBackingFields) {
    std::vector<std::string> names;
    // StoredName can differ from the plain member name, as it does for the two ids but not for
    // SkillList.
    for (const Field& field : RecordTypeOf<FightDragon>().Fields) names.push_back(field.StoredName);

    EXPECT_THAT(names,
                testing::ElementsAre("<DragonId>k__BackingField", "<DragonFightSuitId>k__BackingField", "SkillList"));
}

}  // namespace
}  // namespace tavro
