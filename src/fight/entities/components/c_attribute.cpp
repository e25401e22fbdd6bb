/*
 * Keeps a fighter's numbers, buffs and control states. Heroes and enemies have their own way in,
 * but both go through `Init`, which must run before anything is added on top. Later changes arrive
 * by attribute code through `TakeChangeAttr`. `DoUpdate` runs timers and buffs, and only then ends
 * a fighter without hit points. Control effects are counted per type, with a bit mask to answer
 * queries.
 */
#include "fight/entities/components/c_attribute.h"

#include "core/lists.h"
#include "core/log.h"
#include "fight/combat/buffs/base_buff.h"
#include "fight/entities/components/c_bounding_box.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/enemy_attribute_data.h"
#include "fight/framework/records/enums/attr_type.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

namespace {

constexpr LFloat BaseCritDamageRate = 50;
constexpr LFloat BaseParryDamageRate = 50;

/// hp * ratio. Very large hit points are scaled in whole units, and so lose their decimals.
LFloat ScaleHp(LFloat hp, LFloat ratio) {
    constexpr int32_t veryLarge = 100'000'000;
    // Dividing first keeps the product in the middle a thousand times smaller: 200,000,000 by 1.5
    // is worked as 200,000 * 1.5 * 1000.
    return hp > veryLarge ? hp / 1000 * ratio * 1000 : hp * ratio;
}

// In the configuration read here, 0 stands for "not set".
LFloat UnlessZero(LFloat value, LFloat fallback) { return value != 0 ? value : fallback; }

// The remainder keeps the shift within the 32 bits of the mask, which tells types apart only while
// their values stay below 32.
uint32_t ControlBit(ControlType type) { return 1u << (static_cast<uint32_t>(type) % 32); }

/// Control types come from configuration, where they are plain numbers.
bool CheckKnownControl(ControlType type) {
    // The type also serves as an index into the counts, so a value outside this range must not get
    // past here.
    if (type >= ControlType::Any && type <= ControlType::CannotUltra) return true;
    DebugService::LogError("unknown control type: {0}", static_cast<int>(type));
    return false;
}

}  // namespace

// A walk over a copy of the buff list, so that buffs can change the list while they are updated. A
// buff added during the walk is not part of it. The outermost pass registers itself with the
// attribute, and `RemoveBuff` hands it the buffs that are taken out meanwhile.
class CAttribute::BuffPass {
public:
    explicit BuffPass(CAttribute& attribute) : m_Attribute(attribute), m_IsOutermost(!attribute.m_BuffPass) {
        for (const auto& buff : attribute.BuffList) Buffs.push_back(buff.get());
        if (m_IsOutermost) attribute.m_BuffPass = this;
    }
    ~BuffPass() {
        // A nested pass must leave the registration alone, or the rest of the outer walk could
        // meet buffs that are already freed.
        if (m_IsOutermost) m_Attribute.m_BuffPass = nullptr;
    }
    // The attribute points at this very object, and a copy's destructor would clear that pointer
    // too early.
    BuffPass(const BuffPass&) = delete;
    BuffPass& operator=(const BuffPass&) = delete;

    /// The outermost pass keeps the buff, as it ends after any pass that it holds.
    void KeepAlive(const std::shared_ptr<BaseBuff>& buff) { m_Ended.push_back(buff); }

    // Plain pointers without ownership; they stay valid because removed buffs are kept in
    // `m_Ended`.
    ScratchList<BaseBuff*> Buffs;

private:
    CAttribute& m_Attribute;
    const bool m_IsOutermost;
    ScratchList<std::shared_ptr<BaseBuff>> m_Ended;
};

void CAttribute::RemoveBuff(const std::shared_ptr<BaseBuff>& buff) {
    // Has to come before the erase, which may drop the last owner of a buff that is still running
    // its own update.
    if (m_BuffPass && Contains(BuffList, buff)) m_BuffPass->KeepAlive(buff);
    std::erase(BuffList, buff);
}

void CAttribute::DoUpdate(LFloat deltaTime) {
    // Both timers may end below 0, and both are hashed.
    const int elapsed = ToMilliseconds(deltaTime);
    // With 30 left and 50 elapsed this becomes -20, and the next tick sets it to 0. The cooldown
    // below stays at its negative value instead.
    FlashRemainTime = FlashRemainTime > 0 ? FlashRemainTime - elapsed : 0;
    if (m_FlashCdTime > 0) m_FlashCdTime -= elapsed;

    // A buff that an earlier one ends during this pass is still updated.
    BuffPass pass(*this);  // Not const: what it ends is kept in it while it runs.
    for (BaseBuff* buff : pass.Buffs) buff->BuffUpdate(deltaTime);

    // Checked after all buffs, so a later buff that heals can still save a fighter whom an earlier
    // one brought to 0.
    if (!Entity->IsDead && CurHp <= 0) Entity->DoDie();
}

void CAttribute::Init(LFloat maxHp, LFloat curHp, LFloat atk, LFloat def) {
    InitAtk = Atk = atk;
    InitDef = Def = def;
    InitMaxHp = MaxHp = maxHp;
    CurHp = curHp;
    CritDamageRate = BaseCritDamageRate;
    ParryDamageRate = BaseParryDamageRate;

    const CBoundingBox* boxes = Entity->GetBoundingBox();
    // Without a box the position keeps its former value.
    if (boxes && boxes->HasBox()) EmitNumberPos = boxes->FirstBoxCenter();
}

void CAttribute::InitByAttrDic(const FightHeroData& heroData) {
    const auto required = [&](int code) {
        if (const LFloat* value = heroData.AttrDic.Find(code)) return *value;
        // These three have no sensible default, so a missing one stops the setup instead of
        // counting as 0.
        throw DataError("the AttrDic of hero {0} lacks attribute {1}", heroData.HeroId, code);
    };
    const LFloat maxHp = required(AttrType::MaxHp);
    const LFloat atk = required(AttrType::Atk);
    const LFloat def = required(AttrType::Def);
    Init(maxHp, heroData.CurHp, atk, def);

    for (const auto& [code, value] : heroData.AttrDic) {
        // `Init` has already set the codes in this range, and adding them again would turn an
        // attack of 100 into 200.
        if (code < AttrType::Atk || code > AttrType::MaxHp) TakeChangeAttr(code, value);
    }
}

void CAttribute::InitByHeroData(const FightHeroData& heroData) {
    InitByAttrDic(heroData);

    const LevelSystem& level = *World().LevelSystem;
    AssistSkillMakeDamageIncrease += level.CheckRuleAssistSkillMakeDamageIncrease(heroData.PlayerIndex);
    AssistSkillTakeDamageDecrease += level.CheckRuleAssistSkillTakeDamageDecrease(heroData.PlayerIndex);

    if (level.IsPvp()) HpScaleRatio = Entity->FightConfig->PvpHpScaleRatio;
    // Scales both values alike, so the percentage stays the same: 500 of 1000 at a ratio of 3
    // becomes 1500 of 3000. It comes after the attribute list, whose values are unscaled.
    // `InitMaxHp` is not scaled.
    MaxHp *= HpScaleRatio;
    CurHp *= HpScaleRatio;
}

void CAttribute::InitByEnemyAttribute(const EnemyAttributeData& data, const LevelDifficultyData& difficulty,
                                      bool isBoss, bool hpIsCount) {
    const LFloat atkRatio = isBoss ? UnlessZero(difficulty.BossAtkRatio, difficulty.AtkRatio) : difficulty.AtkRatio;
    const LFloat hpRatio = isBoss ? UnlessZero(difficulty.BossHpRatio, difficulty.HpRatio) : difficulty.HpRatio;

    const EnemySystem& enemies = *World().EnemySystem;
    const LFloat atk = data.Atk * difficulty.AtkLv * atkRatio * enemies.GetAttrRatio(AttrType::Atk);
    const LFloat def = data.Def * difficulty.DefLv * difficulty.DefRatio * enemies.GetAttrRatio(AttrType::Def);
    // Hit points that are a count skip the level and difficulty factors. With 100 points, a level
    // factor of 2 and a ratio of 1.5, an ordinary enemy gets 300 and a counted one 100, before the
    // ratio in the next line.
    const LFloat levelHp = hpIsCount ? data.Hp : ScaleHp(data.Hp * difficulty.HpLv, hpRatio);
    LFloat maxHp = ScaleHp(levelHp, enemies.GetAttrRatio(AttrType::MaxHp));
    LFloat curHp = maxHp;

    if (isBoss) {
        const FightConstData& setUp = *World().ConstStateService->ConstData;
        maxHp = UnlessZero(setUp.BossMaxHp, maxHp);
        // Falls back to the maximum as just replaced: a `BossMaxHp` of 5000 with no `BossCurHp`
        // gives a full boss at 5000. Both settings are taken as they are, without any ratio.
        curHp = UnlessZero(setUp.BossCurHp, maxHp);
    }

    Init(maxHp, curHp, atk, def);
    // Must follow `Init`, which would otherwise overwrite the two damage rates that this adds to.
    InitScaledAttributes(data, difficulty);
    HpIsCount = hpIsCount;
}

void CAttribute::InitScaledAttributes(const EnemyAttributeData& data, const LevelDifficultyData& difficulty) {
    CritProbability = data.Crit * difficulty.CritLv;
    AntiCritProbability = data.AntiCrit * difficulty.AntiCritLv;
    ParryProbability = data.Parry * difficulty.ParryLv;
    AntiParryProbability = data.AntiParry * difficulty.AntiParryLv;
    MakeDamageIncrease = data.MakeDamageIncrease * difficulty.MakeDamageIncreaseLv;
    TakeDamageDecrease = data.TakeDamageDecrease * difficulty.TakeDamageDecreaseLv;
    BreakDef = data.BreakDef * difficulty.BreakDefLv;
    AntiBreakDef = data.AntiBreakDef * difficulty.AntiBreakDefLv;
    // Added to the base of 50, unlike the plain assignments around it: 10 at a level factor of 2
    // gives 70.
    CritDamageRate += data.CritDamageRate * difficulty.CritDamageRateLv;
    ParryDamageRate += data.ParryDamageRate * difficulty.ParryDamageRateLv;
    PvpMakeDamageIncrease = data.TargetMakeDamageIncrease * difficulty.TargetMakeDamageIncreaseLv;
    PvpTakeDamageDecrease = data.TargetTakeDamageDecrease * difficulty.TargetTakeDamageDecreaseLv;
    SpMakeDamageIncrease = data.SpMakeDamageIncrease * difficulty.SpMakeDamageIncreaseLv;
    SpTakeDamageDecrease = data.SpTakeDamageDecrease * difficulty.SpTakeDamageDecreaseLv;

    // A template has one value for all four damage series.
    PhysicalTakeDecrease = MagicTakeDecrease = ChaosTakeDecrease = DotTakeDamageDecrease =
        data.SkillTakeDamageDecrease * difficulty.SkillTakeDamageDecreaseLv;
    PhysicalSpTakeDecrease = MagicSpTakeDecrease = ChaosSpTakeDecrease = DotSpTakeDecrease =
        data.SkillSpTakeDamageDecrease * difficulty.SkillSpTakeDamageDecreaseLv;
}

void CAttribute::InitHpSegment(int segment) { m_CurHpSegment = m_MaxHpSegment = segment; }

LFloat CAttribute::GetAttr(int type) const {
    switch (type) {
        // Takes out the scale from `InitByHeroData`, so 3000 at a ratio of 3 reads as 1000.
        case AttrType::MaxHp: return MaxHp / HpScaleRatio;
        case AttrType::InitAtk: return InitAtk;
        case AttrType::InitDef: return InitDef;
        case AttrType::InitMaxHp: return InitMaxHp;
        case AttrType::HpPercent: return GetHpPercent();
        case AttrType::LostHpPercent: return GetLostHpPercent();
        case AttrType::CurHp: return CurHp;
    }
    if (const auto field = FieldOf(type)) return this->*field;

    DebugService::LogError("获取属性失败 属性类型不正确: {0}", type);
    // An unknown code is only logged and reads as 0, so the fight goes on.
    return 0;
}

// Adds `val` to the present value; a negative one lowers it.
void CAttribute::TakeChangeAttr(int type, LFloat val) {
    switch (type) {
        // Must be caught before `FieldOf`, which knows this code too but would leave `CurHp`
        // behind.
        case AttrType::MaxHp: ChangeMaxHp(val); return;
        case AttrType::ChangeInitAtk: InitAtk += val; return;
        case AttrType::ChangeInitDef: InitDef += val; return;
        case AttrType::ChangeInitMaxHp: InitMaxHp += val; return;
    }
    if (const auto field = FieldOf(type)) {
        this->*field += val;
    } else {
        DebugService::LogError("设置属性失败 属性类型不正确: {0}", type);
    }
}

void CAttribute::ChangeMaxHp(LFloat val) {
    // A count of hits is not changed by effects on the maximum.
    if (HpIsCount) return;

    // The fraction has three decimals, so every change costs a few hit points; it must not cost the last one.
    const bool wasAlive = CurHp > 0;
    // Read before the maximum changes. At 1000 of 3000 the fraction is 0.333, so 300 more give
    // 1098.9 instead of 1100. At 1 of 10,000 it is 0, which the last line turns into 1 hit point.
    const LFloat fraction = GetHpPercent();
    MaxHp += val;
    CurHp = MaxHp * fraction;
    if (wasAlive && CurHp <= 0) CurHp = 1;
}

bool CAttribute::CheckInControl(ControlType type) const {
    // The mask is not cleared at death, so the dead are ruled out here.
    return !Entity->IsDead && (m_ControlMask & ControlBit(type)) != 0;
}

void CAttribute::OnControlAdded(ControlType type) {
    if (!CheckKnownControl(type)) return;
    // Several effects of one type can overlap. With two of them, the end of the first leaves a
    // count of 1 and the bit set; only the second clears it.
    ++m_ControlCounts[static_cast<size_t>(type)];
    m_ControlMask |= ControlBit(type);
}

void CAttribute::OnControlRemoved(ControlType type) {
    if (!CheckKnownControl(type)) return;
    int& count = m_ControlCounts[static_cast<size_t>(type)];
    // The test for more than 0 keeps a removal without a matching addition from making the count
    // negative.
    if (count > 0 && --count == 0) m_ControlMask &= ~ControlBit(type);
}

WorldSystem& CAttribute::World() const { return *Entity->World; }

// The names are written out and some differ from their fields, such as `ExtraCritProbability` for
// `CritProbability`, so renaming a field leaves the dump as it is.
void CAttribute::ListState(StateFields& fields) const {
    fields.Add("Atk", Atk);
    fields.Add("AutoSkillCdRate", AutoSkillCdRate);
    fields.Add("CritDamageRate", CritDamageRate);
    fields.Add("CurHp", CurHp);
    fields.Add("Def", Def);
    fields.Add("ExtraAntiCritProbability", AntiCritProbability);
    fields.Add("ExtraAntiParryProbability", AntiParryProbability);
    fields.Add("ExtraCritProbability", CritProbability);
    fields.Add("ExtraParryProbability", ParryProbability);
    fields.Add("FlashRemainTime", FlashRemainTime);
    fields.Add("GeneralSkillCdRate", GeneralSkillCdRate);
    fields.Add("InitAtk", InitAtk);
    fields.Add("InitDef", InitDef);
    fields.Add("InitMaxHp", InitMaxHp);
    fields.Add("MakeControlIncreaseProbability", MakeControlIncreaseProbability);
    fields.Add("MakeDamageIncrease", MakeDamageIncrease);
    fields.Add("MakeHealIncrease", MakeHealIncrease);
    fields.Add("MaxHp", MaxHp);
    fields.Add("ParryDamageRate", ParryDamageRate);
    fields.Add("TakeControlDecreaseProbability", TakeControlDecreaseProbability);
    fields.Add("TakeDamageDecrease", TakeDamageDecrease);
    fields.Add("TakeHealIncrease", TakeHealIncrease);
    fields.Add("m_FlashCdTime", m_FlashCdTime);
}

}  // namespace tavro
