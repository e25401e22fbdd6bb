#pragma once

#include "actor_test.h"
#include "fight/systems/enemy_system.h"

namespace tavro {

/// A running fight, and an enemy row to fill in before `Spawn`. Its actions 1 to 9 each stand still for two ticks, and
/// its three stages repeat actions 1, 2 and 3.
class EnemyTest : public ActorTest {
protected:
    static constexpr int32_t SubEnemyId = 2;
    static constexpr LVector2 SpawnPos{720, 1500};

    explicit EnemyTest(bool startsFight = true) {
        for (EnemyInfo* row : {&Row, &SubRow}) {
            row->EnemyName = "Imp";
            row->ActionInfoList.clear();
            for (int32_t id = 1; id <= 9; ++id) {
                row->ActionInfoList.push_back({id, "act", std::vector<ActionPartInfo>(1)});
                Part(id, *row).Duration = 2 * TestFight::TickMs;
            }
            row->AiTypeList.front().AiStageList.resize(3);
            for (int32_t index = 0; index < 3; ++index) Stage(index, *row).ActionList = {index + 1};
        }
        if (startsFight) Fight.Start();
    }

    static ActionPartInfo& Part(int32_t actionId, EnemyInfo& row) {
        return row.ActionInfoList.at(actionId - 1).ActionPartInfoList.front();
    }
    static AiStageInfo& Stage(int32_t index, EnemyInfo& row) { return row.AiTypeList.front().AiStageList.at(index); }
    ActionPartInfo& Part(int32_t actionId = 1) { return Part(actionId, Row); }
    AiStageInfo& Stage(int32_t index = 0) { return Stage(index, Row); }
    AiTypeInfo& Ai() { return Row.AiTypeList.front(); }

    SubEnemyInfo& AddSubEnemy(SubEnemyType type = SubEnemyType::Irrelevant) {
        SubEnemyInfo& sub = Ai().SubEnemyList.emplace_back();
        sub.EnemyId = SubEnemyId;
        sub.Type = type;
        return sub;
    }

    /// Has action 1 fire a new event.
    EnemyEventInfo& AddEvent(EnemyEventType type, int32_t intParam1 = 0, int32_t delay = 0) {
        EnemyEventInfo& event = Row.EnemyEventInfoList.emplace_back();
        event.Id = static_cast<int32_t>(Row.EnemyEventInfoList.size());
        event.Type = type;
        event.IntParam1 = intParam1;
        Part().EventList.push_back({event.Id, delay});
        return event;
    }

    EnemyEntity& Spawn(EnemySpawn spawn = {.StartPos = SpawnPos, .IsLoot = true}) {
        const size_t position = Fight.Store().GetEntities<EnemyEntity>().size();
        spawn.EnemyId = Row.EnemyId;
        Fight.World().EnemySystem->CreateEnemy(spawn);
        return *Fight.All<EnemyEntity>().at(position);
    }

    /// The action that runs in each of the next ticks; 0 for none.
    std::vector<int32_t> ActionsOver(int32_t ticks, const EnemyEntity& enemy) {
        return OverTicks(ticks, [&] { return enemy.CurActionInfo ? enemy.CurActionInfo->ActionId : 0; });
    }

    void Strike(EnemyEntity& enemy, LFloat damage, int32_t heroIndex = 0) {
        enemy.Attribute->TakeDamage(
            {.Damage = damage, .Giver = Fight.Hero(heroIndex), .Skill = m_Skill, .Part = m_Part});
    }

    EnemyInfo& Row = Fight.AddEnemy(TestFight::EnemyId);
    EnemyInfo& SubRow = Fight.AddEnemy(SubEnemyId);

private:
    SkillInfo m_Skill;
    SkillPartInfo m_Part;
};

}  // namespace tavro
