// The props that the two teams of a Pvp level contest. They are enemies, released in groups on a schedule.

#include "core/checked.h"
#include "core/error.h"
#include "core/lists.h"
#include "core/text.h"
#include "fight/entities/enemy_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/systems/enemy_system.h"

namespace tavro {
namespace {

constexpr char IdSeparator = '|';

// `group` serves only the error message, so that bad data can be found by the whole text it came
// from.
int ParseId(const std::string& id, const std::string& group) {
    const std::optional<int> parsed = ParseInt(id);
    if (!parsed) throw DataError("the Pvp prop text \"{0}\" holds \"{1}\", which is not an id", group, id);
    return *parsed;
}

/// The ways in which a group of `size` props can move.
const std::vector<std::string>& AiGroupsFor(const FightConfig& config, const std::string& group, int size) {
    // Rows are found by group size, counting from one: a group of 3 props reads row 2. A missing
    // row and an empty one fail alike, so callers can draw from the result without checking it.
    const auto& rules = config.PvpPropAiRuleList;
    if (!HasIndex(rules, size - 1) || rules[size - 1].AiGroupList.empty()) {
        throw DataError("PvpPropAiRuleList has no AI group for the {0} props of \"{1}\"", size, group);
    }
    return rules[size - 1].AiGroupList;
}

}  // namespace

void EnemySystem::InitPvpProps() {
    const FightConfig& config = GameConfigService->GetFightConfig();
    // Drawn once at the start; the groups released later all come from this one rule.
    PvpPropRuleIndex = RandomService->Range(0, Count(config.PvpPropRuleList));
    m_PvpPropGapTime = config.PvpPropFirstTime;
}

// The schedule heeds neither the start wait nor victory.
void EnemySystem::UpdatePvpProps(LFloat deltaTime) {
    const FightConfig& config = GameConfigService->GetFightConfig();
    if (config.PvpPropRuleList.empty()) return;
    // The tick that uses up the wait still returns, and the group comes with the next one. A wait
    // of 1 with ticks of 0.5 is spent after two ticks, and the third releases.
    if (m_PvpPropGapTime > 0) {
        m_PvpPropGapTime -= deltaTime;
        return;
    }

    const PvpPropRule& rule = At(config.PvpPropRuleList, PvpPropRuleIndex, "PvpPropRuleList");
    if (!HasIndex(rule.PropGroupList, m_PvpPropGroupIndex)) {
        throw DataError("the Pvp prop rule \"{0}\" has no group {1}", rule.Name, m_PvpPropGroupIndex);
    }
    CreatePvpPropGroup(rule.PropGroupList[m_PvpPropGroupIndex]);
    m_PvpPropGapTime = config.PvpPropGapTime;
    // Wraps round, so three groups come as 0, 1, 2, 0. The index check above has already ruled out
    // an empty list, which would make this a division by zero.
    m_PvpPropGroupIndex = (m_PvpPropGroupIndex + 1) % Count(rule.PropGroupList);
}

void EnemySystem::CreatePvpPropGroup(const std::string& group) {
    const std::vector<std::string> propIds = Split(group, IdSeparator);
    const auto& aiGroups = AiGroupsFor(GameConfigService->GetFightConfig(), group, Count(propIds));
    const std::string& aiGroup = aiGroups[RandomService->Range(0, Count(aiGroups))];

    std::vector<std::string> aiPool = Split(aiGroup, IdSeparator);
    // Each prop takes one entry out of the pool, so a shorter pool would run empty in the loop. A
    // longer one is fine: two props with the pool "7|8|9" leave one entry unused.
    if (aiPool.size() < propIds.size()) {
        throw DataError("the Pvp AI group \"{0}\" is too short for the props \"{1}\"", aiGroup, group);
    }

    for (const std::string& propId : propIds) {
        const int pvpPropInfoId = ParseId(propId, group);
        const auto drawn = aiPool.begin() + RandomService->Range(0, Count(aiPool));
        const int aiTypeId = ParseId(*drawn, aiGroup);
        // Removed once drawn, so two props share an AI type only if the text lists it twice.
        aiPool.erase(drawn);
        CreatePvpPropEnemy(aiTypeId, pvpPropInfoId);
    }
}

void EnemySystem::CreatePvpPropEnemy(int aiTypeId, int pvpPropInfoId) {
    const FightConfig& config = GameConfigService->GetFightConfig();
    // A nonzero lock replaces the id from the group, and does so before the lookup, so the locked
    // id needs a row too.
    if (m_LockPvpPropId != 0) pvpPropInfoId = m_LockPvpPropId;
    const PvpPropInfo* row = FindBy(config.PvpPropInfoList, &PvpPropInfo::Id, pvpPropInfoId);
    if (!row) throw DataError("PvpPropInfoList has no prop {0}", pvpPropInfoId);

    // The props share one enemy id and differ by their row, which supplies prefab and skill.
    // `PvpPropInfoId` is set before `DoStart`, prefab and skill after it.
    EnemyEntity& enemy = NewEnemy(config.PvpPropEnemyId, aiTypeId, LVector2::zero);
    enemy.PvpPropInfoId = pvpPropInfoId;
    enemy.DoStart();
    enemy.PrefabName = row->Prefab;
    enemy.Skiller.AddSkill(row->SkillId, 1);
}

}  // namespace tavro
