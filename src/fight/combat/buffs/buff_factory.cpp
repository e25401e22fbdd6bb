/*
 * Maps a BuffType to a freshly made object of the class that carries it out. The caller gets a
 * BaseBuff pointer and reaches the behaviour of the kind through its virtual overrides, so a kind
 * without a case here cannot be created by this function.
 */
#include "fight/combat/buffs/buff_factory.h"

#include "core/error.h"
#include "fight/combat/buffs/all_buffs.h"

namespace tavro::BuffFactory {

std::shared_ptr<BaseBuff> CreateBuff(BuffType type) {
    // With no default case, a compiler that checks enum switches can warn when a BuffType
    // enumerator has no case.
    switch (type) {
        // The object has to be owned by a shared_ptr: EnergyBuff::BuffStart calls
        // shared_from_this, which throws std::bad_weak_ptr otherwise.
        case BuffType::ChangeAttr: return std::make_shared<ChangeAttrBuff>();
        case BuffType::MultiCast: return std::make_shared<MultiCastBuff>();
        case BuffType::ChangeAttrRange: return std::make_shared<ChangeAttrRangeBuff>();
        case BuffType::SureCrit: return std::make_shared<SureCritBuff>();
        case BuffType::Dot: return std::make_shared<DotBuff>();
        case BuffType::LockTarget: return std::make_shared<LockTargetBuff>();
        case BuffType::IgnoreControl: return std::make_shared<IgnoreControlBuff>();
        case BuffType::Armor: return std::make_shared<ArmorBuff>();
        case BuffType::IgnoreDot: return std::make_shared<IgnoreDotBuff>();
        case BuffType::IgnoreBadAttr: return std::make_shared<IgnoreBadAttrBuff>();
        case BuffType::Control: return std::make_shared<ControlBuff>();
        case BuffType::ShieldRange: return std::make_shared<ShieldRangeBuff>();
        case BuffType::ArmorRange: return std::make_shared<ArmorRangeBuff>();
        case BuffType::IgnoreDef: return std::make_shared<IgnoreDefBuff>();
        case BuffType::IgnoreDamage: return std::make_shared<IgnoreDamageBuff>();
        case BuffType::ShareTakeDamage: return std::make_shared<ShareTakeDamageBuff>();
        case BuffType::DotRange: return std::make_shared<DotRangeBuff>();
        case BuffType::Counting: return std::make_shared<CountingBuff>();
        case BuffType::CannotDie: return std::make_shared<CannotDieBuff>();
        case BuffType::CannotRevive: return std::make_shared<CannotReviveBuff>();
        case BuffType::ShieldIgnoreDamage: return std::make_shared<ShieldIgnoreDamageBuff>();
        case BuffType::SkillPrepare: return std::make_shared<SkillPrepareBuff>();
        case BuffType::Energy: return std::make_shared<EnergyBuff>();
        case BuffType::HealCrit: return std::make_shared<HealCritBuff>();
        case BuffType::DotGap: return std::make_shared<DotGapBuff>();
        case BuffType::ControlBeIgnored: return std::make_shared<ControlBeIgnoredBuff>();
        case BuffType::Record: return std::make_shared<RecordBuff>();
    }
    // Each case returns, so control gets here just for a value without a case, such as an integer
    // cast to BuffType that matches no enumerator. The throw also means that a caller never gets a
    // null pointer.
    throw OutOfRangeError("there is no buff type {0}", ToInt(type));
}

}  // namespace tavro::BuffFactory
