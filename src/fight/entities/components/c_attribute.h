#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "fight/entities/components/attribute_values.h"
#include "fight/entities/components/hit.h"
#include "fight/framework/component.h"
#include "fight/framework/records/enums/combat_enums.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "fight/framework/records/enums/skill_enums.h"
#include "fight/framework/records/records_fwd.h"
#include "fight/framework/ref.h"
#include "fight/framework/state_fields.h"
#include "math/lvector2.h"

namespace tavro {

class BaseBuff;
class WorldSystem;
struct SkillContext;

/// What came of laying a buff on a fighter.
struct SetBuffResult {
    std::shared_ptr<BaseBuff> Buff{};  ///< Null when the buff refused to start or to stack.
    bool IsStack = false;

    explicit operator bool() const { return Buff != nullptr; }
};

/// A fighter's combat numbers, hit points, controls and buffs.
///
/// Taking damage or a heal and setting a buff all raise skill events at once, and the skills that react may come back
/// to this same fighter before the call returns.
class CAttribute final : public Component, public AttributeValues, public HashedState<CAttribute> {
public:
    // Numbers and controls: c_attribute.cpp

    /// Ticks the flash and the buffs. A fighter whose hit points ran out dies here, and nowhere else.
    void DoUpdate(LFloat deltaTime) override;

    void Init(LFloat maxHp, LFloat curHp, LFloat atk, LFloat def);
    /// Takes the hero's own numbers alone, without the level's rules and scale that `InitByHeroData` adds.
    void InitByAttrDic(const FightHeroData& heroData);
    void InitByHeroData(const FightHeroData& heroData);
    void InitByEnemyAttribute(const EnemyAttributeData& data, const LevelDifficultyData& difficulty, bool isBoss,
                              bool hpIsCount);
    /// Divides the hit points into segments, of which one hit takes at most one.
    void InitHpSegment(int segment);

    /// Both take an `AttrType` code, and log one that they do not know.
    LFloat GetAttr(int type) const;
    void TakeChangeAttr(int type, LFloat val);

    /// Fractions: 1 is all.
    LFloat GetHpPercent() const { return CurHp / MaxHp; }
    LFloat GetLostHpPercent() const { return (MaxHp - CurHp) / MaxHp; }

    /// The dead are under no control.
    bool CheckInControl(ControlType type) const;
    void OnControlAdded(ControlType type);
    void OnControlRemoved(ControlType type);

    WorldSystem& World() const;
    void ListState(StateFields& fields) const;

    // Damage and healing: c_attribute_damage.cpp

    /// The whole intake of a hit: sharing, the chance to ignore it, the damage itself and the events around it.
    void TakeDamage(const Hit& hit);
    /// The damage alone. Returns the armour and hit points lost.
    LFloat TakeRealDamage(const Hit& hit);
    /// What `TakeRealDamage` does unless `TakeRealDamageCallback` replaces it.
    LFloat TakeRealDamageBase(const Hit& hit);
    /// The part of the hit that a share buff takes off this fighter.
    LFloat CheckShareTakeDamage(const Hit& hit);
    /// Every ignore-damage buff rolls, also after one has succeeded.
    bool CheckIgnoreDamage();
    void StartFlash(bool noShake);

    void TakeHeal(LFloat heal, BaseEntity& giveEntity, const SkillInfo& skillInfo, const SkillPartInfo& skillPartInfo);
    /// Changes the hit points with no number, statistic or event, and no lower bound.
    void SafeAddHp(LFloat addVal);

    // Changing the buffs: c_attribute_buffs.cpp. The removals only mark a buff; it ends at its next update.

    /// Lays the part's buff on this fighter, or stacks the one that it already has.
    SetBuffResult SetBuff(CAttribute& source, CAttribute& target, const SkillContext& context, LFloat customVal);
    /// Ends the buffs that last until this kind of event.
    void CheckBuffEnd(DurationType type);

    void CleanArmor();
    void RemoveControl(ControlType type);
    void RemoveAllControl();
    /// Selector 0 purges the dots of any giver, 1 only the remover's own.
    void RemoveDot(DotType type, BaseEntity& remover, int selector);
    void RemoveBuffStack(int skillId);
    /// Type 0 purges any attribute change, 1 only debuffs, 2 only the others.
    void RemoveChangeAttr(int type);
    void AddBuffCounting(int skillId, int val, int sourceEntityId);
    void SetBuffCounting(int skillId, int val, int sourceEntityId);
    void AddEnergy(int skillId, LFloat val);
    void SetEnergy(int skillId, LFloat val);
    void RecordValue(int skillId, LFloat val);

    // Asking the buffs: c_attribute_queries.cpp. Beside a skill or buff id, `sourceEntityId` counts only for the buffs
    // that are kept apart by giver. `DotType::Undefined` stands for every dot.

    bool CheckBuffExist(int buffId, int sourceEntityId) const;
    bool CheckBuffExistBySkill(int skillId) const;
    bool CheckBuffExistByBuffId(int buffId) const;
    bool CheckHasDebuff() const;
    int GetDebuffCount() const;
    bool CheckCannotDie() const;
    bool CheckCannotRevive() const;
    bool CheckIgnoreBadAttr() const;
    bool CheckLocked(int targetEntityId) const;
    bool CheckSkillPrepare(int type) const;
    int GetBuffCounting(int skillId, int sourceEntityId) const;
    LFloat GetEnergy(int skillId) const;

    LFloat TotalArmor() const;
    bool CheckHasArmor() const;
    bool CheckHasArmorBySource(int sourceEntityId) const;
    bool CheckHasArmorBySkillFlag(int skillFlag) const;
    int CheckShieldIgnoreDamage() const;

    SureCritParryType CheckSureCrit() const;
    SureCritParryType CheckSureParry() const;
    LFloat CheckIgnoreDef(SkillType skillType) const;
    bool CheckIgnoreControl(int sourceEntityId) const;
    bool CheckControlBeIgnored(ControlType type) const;

    bool CheckIgnoreDot(DotType dotType) const;
    bool CheckInDot(DotType type) const;
    bool CheckInCasterDot(int entityId, DotType type) const;
    int GetDotCount(DotType type) const;
    int GetDotAndControlCount() const;
    int GetDotStack(int skillId, int sourceEntityId) const;
    int GetDotLeftDamageById(int skillId, int sourceEntityId) const;
    int GetDotLeftDamageByTypeAndSource(int dotType, int sourceEntityId) const;
    LFloat CheckDotGapChange(DotType type) const;

    // These four draw random numbers.

    /// How many extra casts a skill of that type gets: 0, 1 or 2.
    int CheckMultiCast(SkillType skillType);
    /// What the buffs add to a shield, or to an armour that this fighter gives or, as `isTarget`, receives.
    LFloat CheckShieldRange(LFloat val);
    LFloat CheckArmorRange(LFloat val, bool isTarget);
    /// The heal, raised when it is critical.
    LFloat CheckHealCrit(LFloat heal, LFloat critProbability);

    LFloat InitAtk;
    LFloat InitDef;
    LFloat InitMaxHp;
    LFloat CurHp;
    LFloat HpScaleRatio = LFloat(1);  ///< What a two-team fight multiplied the hit points by.
    bool HpIsCount = false;           ///< The hit points count hits: no damage or heal exceeds 1.
    int FlashRemainTime = 0;          ///< Milliseconds of hit flash left.
    LVector2 EmitNumberPos;           ///< From the position to where the combat numbers appear.
    Ref<BaseEntity> LastGiveDamageEntity;

    /// In the order they were added. A buff leaves only through its own `BuffEnd`, which calls `RemoveBuff`; death does
    /// not clear the list.
    std::vector<std::shared_ptr<BaseBuff>> BuffList;
    /// Takes the buff out of `BuffList`. One taken out during the pass that updates the buffs lives until the pass
    /// ends.
    void RemoveBuff(const std::shared_ptr<BaseBuff>& buff);

    /// When set, runs in place of `TakeRealDamageBase`.
    std::function<LFloat(const Hit&)> TakeRealDamageCallback;

private:
    static constexpr size_t ControlKindCount = 8;

    void ChangeMaxHp(LFloat val);
    void InitScaledAttributes(const EnemyAttributeData& data, const LevelDifficultyData& difficulty);

    void RaiseAfterDamageEvents(const Hit& hit);
    /// Returns what the armour absorbed.
    LFloat AbsorbWithArmor(LFloat damage);
    /// Returns the damage, cut down so that it stops at the end of the current segment.
    LFloat StopAtSegmentEnd(LFloat damage);
    /// Makes a damage or heal at least 0 and, where the hit points count hits, at most 1.
    LFloat LimitAmount(LFloat amount) const;
    void ShowNumber(EmitNumberStyle style, LFloat amount, const SkillPartInfo& part) const;
    void RecordDamage(const Hit& hit, LFloat lost) const;

    /// A tick's pass over the buffs reaches them through plain pointers: copying each buff's shared pointer would
    /// change its count twice a tick, which waits on memory when there are thousands. So the outermost pass under way
    /// keeps each buff that `RemoveBuff` takes out of the list until it ends, as the copies did.
    class BuffPass;
    BuffPass* m_BuffPass = nullptr;

    uint32_t m_ControlMask = 0;  ///< Bit n is set while `m_ControlCounts[n]` is above 0.
    std::array<int, ControlKindCount> m_ControlCounts{};
    int m_FlashCdTime = 0;  ///< Milliseconds until the next flash may start.
    int m_CurHpSegment = 0;
    int m_MaxHpSegment = 0;  ///< 0: the hit points are not divided.
};

}  // namespace tavro
