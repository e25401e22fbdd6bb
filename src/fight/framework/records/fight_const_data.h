#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "core/record.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "math/lfloat.h"

namespace tavro {

/// A skill that a hero or a dragon brings into the fight.
struct FightSkill {
    int32_t SkillId = 0;
    int32_t SkillLevel = 0;
    LFloat SkillEffect;
    LFloat SkillExtraValue;
};
TAVRO_RECORD(FightSkill, SkillId, SkillLevel, SkillEffect, SkillExtraValue);

/// A hero of a player's formation, or an assist hero that joins during the fight.
struct FightHeroData {
    /// Appends a skill, unless its id is 0.
    void AddSkill(int32_t id, int32_t lv = 1, LFloat skillEffect = {}, LFloat skillExtraValue = {});

    int32_t PlayerIndex = 0;  ///< Of its owner.
    int32_t HeroId = 0;
    int32_t HeroIndex = 0;  ///< Its place in the formation.
    int32_t HeroSuit = 0;
    int32_t HeroStar = 0;
    int32_t HeroLevel = 0;
    tavro::HeroType HeroType = tavro::HeroType::Main;
    tavro::HeroGender HeroGender{};
    LFloat CurHp;                         ///< Taken as it is: 0 does not mean full health.
    OrderedMap<int32_t, LFloat> AttrDic;  ///< By `AttrType` code; attack, defence and maximum hit points are required.
    std::vector<FightSkill> SkillList;

    // Assist heroes only
    int32_t AssistIndex = 0;  ///< Its place in the formation.
    LFloat AssistX;           ///< Where it enters the field.
    LFloat AssistY;
    int32_t AssistWingId = 0;  ///< Of the player that is created for it when its owner is not in the fight.
};
TAVRO_RECORD(FightHeroData, PlayerIndex, HeroId, HeroIndex, HeroSuit, HeroStar, HeroLevel, HeroType, HeroGender, CurHp,
             AttrDic, SkillList, AssistIndex, AssistX, AssistY, AssistWingId);

/// A player's wing and its two assist skills.
struct FightAssistSkill {
    int32_t WingId = 0;
    int32_t AssistSkill1 = 0;
    int32_t AssistSkillLevel1 = 0;
    int32_t AssistSkill2 = 0;
    int32_t AssistSkillLevel2 = 0;
};
TAVRO_RECORD(FightAssistSkill, Property(WingId), Property(AssistSkill1), Property(AssistSkillLevel1),
             Property(AssistSkill2), Property(AssistSkillLevel2));

/// A player's dragon.
struct FightDragon {
    /// Appends a skill, unless its id is 0.
    void AddSkill(int32_t id, int32_t lv, LFloat skillEffect, LFloat skillExtraValue);
    /// Adds each of the skills at level 1.
    void AddSkillRange(const std::vector<int32_t>& skillList);

    int32_t DragonId = 0;  ///< 0 for no dragon.
    int32_t DragonFightSuitId = 0;
    std::vector<FightSkill> SkillList;
};
TAVRO_RECORD(FightDragon, Property(DragonId), Property(DragonFightSuitId), SkillList);

/// An extra rule that a player brings into the fight. What the values mean depends on its type.
struct FightAdditionalRule {
    AdditionRuleType RuleType{};
    int32_t RuleValue1 = 0;
    int32_t RuleValue2 = 0;
    int32_t RuleValue3 = 0;
};
TAVRO_RECORD(FightAdditionalRule, RuleType, RuleValue1, RuleValue2, RuleValue3);

/// A player of a fight. The account details are only carried for the outer game.
struct FightPlayer {
    int32_t Uin = 0;          ///< The account number.
    int32_t PlayerIndex = 0;  ///< Must count up from 0 over all teams.
    int32_t RoleLevel = 0;
    int32_t Floor = 0;
    int32_t ScienceId = 0;
    std::string Name;
    int32_t AvatarId = 0;
    int32_t AvatarFrame = 0;
    bool IsAi = false;
    bool IsAutoCoin = false;
    int64_t Score = 0;
    std::vector<std::shared_ptr<FightHeroData>> HeroList;
    std::shared_ptr<FightAssistSkill> AssistSkill;  ///< Required.
    std::shared_ptr<FightDragon> Dragon;
    std::optional<std::vector<FightAdditionalRule>> RuleList;  ///< Required, if only as an empty list.
};
TAVRO_RECORD(FightPlayer, Property(Uin), Property(PlayerIndex), Property(RoleLevel), Property(Floor),
             Property(ScienceId), Property(Name), Property(AvatarId), Property(AvatarFrame), Property(IsAi),
             Property(IsAutoCoin), Property(Score), Property(HeroList), Property(AssistSkill), Property(Dragon),
             Property(RuleList));

/// One side of a fight.
struct FightTeamData {
    std::vector<std::shared_ptr<FightPlayer>> Players;
};
TAVRO_RECORD(FightTeamData, Property(Players));

/// Factors of the enemies' attribute templates. The level start raises levels below 1, and general ratios of 0, to 1.
struct LevelDifficultyData {
    int32_t AtkLv = 0;
    int32_t DefLv = 0;
    int32_t HpLv = 0;
    int32_t CritLv = 0;
    int32_t AntiCritLv = 0;
    int32_t ParryLv = 0;
    int32_t AntiParryLv = 0;
    int32_t MakeDamageIncreaseLv = 0;
    int32_t TakeDamageDecreaseLv = 0;
    int32_t BreakDefLv = 0;
    int32_t AntiBreakDefLv = 0;
    int32_t CritDamageRateLv = 0;
    int32_t ParryDamageRateLv = 0;
    int32_t SpMakeDamageIncreaseLv = 0;
    int32_t SpTakeDamageDecreaseLv = 0;
    int32_t TargetMakeDamageIncreaseLv = 0;
    int32_t TargetTakeDamageDecreaseLv = 0;
    int32_t SkillTakeDamageDecreaseLv = 0;
    int32_t SkillSpTakeDamageDecreaseLv = 0;
    LFloat AtkRatio;
    LFloat DefRatio;
    LFloat HpRatio;
    LFloat BossAtkRatio;  ///< Unless 0, replaces `AtkRatio` for a boss.
    LFloat BossHpRatio;   ///< Unless 0, replaces `HpRatio` for a boss.
};
TAVRO_RECORD(LevelDifficultyData, AtkLv, DefLv, HpLv, CritLv, AntiCritLv, ParryLv, AntiParryLv, MakeDamageIncreaseLv,
             TakeDamageDecreaseLv, BreakDefLv, AntiBreakDefLv, CritDamageRateLv, ParryDamageRateLv,
             SpMakeDamageIncreaseLv, SpTakeDamageDecreaseLv, TargetMakeDamageIncreaseLv, TargetTakeDamageDecreaseLv,
             SkillTakeDamageDecreaseLv, SkillSpTakeDamageDecreaseLv, AtkRatio, DefRatio, HpRatio, BossAtkRatio,
             BossHpRatio);

/// A number of props of one kind.
struct FightLootProp {
    int32_t Id = 0;
    int32_t Num = 0;
};
TAVRO_RECORD(FightLootProp, Id, Num);

/// The loot carried into a fight.
struct FightLootData {
    std::vector<FightLootProp> PassProps;
};
TAVRO_RECORD(FightLootData, PassProps);

/// The set-up of one fight. It checks nothing itself: the step that needs a missing piece raises the error.
struct FightConstData {
    int32_t MissionId = 0;  ///< 1 and 2 are the beginner's guide.
    int32_t LevelId = 0;
    std::shared_ptr<LevelDifficultyData> Difficulty;  ///< Required.
    uint64_t RandomSeed = 0;                          ///< 0 keeps the generator's built-in seed.
    std::shared_ptr<FightLootData> LootData;
    int32_t PlayerCount = 0;  ///< Decides how many inputs a frame gets; not derived from the teams.
    std::vector<std::shared_ptr<FightTeamData>> TeamList;  ///< Team A, which needs a player, then team B.
    LFloat BossMaxHp;          ///< Unless 0, replaces the hit points of the boss's template.
    LFloat BossCurHp;          ///< Unless 0, what the boss has left from an earlier fight.
    LFloat LevelDefeatTime;    ///< Seconds; above 0, replaces the level's time limit.
    bool OnlyVictory = false;  ///< A lost fight is settled as a victory.
    bool EnableLoot = false;
    int32_t Background = 0;  ///< Unless 0, replaces the level's background.
};
TAVRO_RECORD(FightConstData, Property(MissionId), Property(LevelId), Property(Difficulty), Property(RandomSeed),
             Property(LootData), Property(PlayerCount), Property(TeamList), Property(BossMaxHp), Property(BossCurHp),
             Property(LevelDefeatTime), Property(OnlyVictory), Property(EnableLoot), Property(Background));

}  // namespace tavro
