#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "core/lists.h"
#include "fight/framework/records/skill_info.h"

namespace tavro {

class BaseEntity;

/// The entities that an event is about: no list at all, one id, or a list borrowed for the length of the call.
/// An empty list is still a list: it releases no bullets, where no list releases them from the caster.
class EventTargets {
public:
    EventTargets() = default;
    EventTargets(int entityId) : m_Single(entityId), m_HasList(true) {}
    EventTargets(const std::vector<int>& entityIds) : m_Many(&entityIds), m_HasList(true) {}

    bool HasList() const { return m_HasList; }
    std::span<const int> Ids() const {
        if (m_Many) return *m_Many;
        return {&m_Single, m_HasList ? 1u : 0u};
    }

private:
    const std::vector<int>* m_Many = nullptr;
    int m_Single = 0;
    bool m_HasList = false;
};

/// Something that happened, as offered to an entity's skills. Making one allocates nothing.
struct SkillEvent {
    SkillTriggerType Type = SkillTriggerType::None;
    EventTargets Targets{};
    int Selector = 0;
    int Selector2 = 0;
    int CustomVal = 0;             ///< Becomes the custom value of the cast that the event starts.
    std::span<const int> Flags{};  ///< The skill flags of the part that caused the event.
};

/// The selector of AfterGiveDamageBySkillType is the skill type plus this many times the damage type.
constexpr int DamageTypeStep = 100;

/// The selector of SkillMainPart: the type of the skill whose main part has started.
namespace MainPartOf {
constexpr int Ultra = 1;
constexpr int Auto = 2;
constexpr int General = 3;
}  // namespace MainPartOf

/// The selector of DebuffEnd.
namespace EndedDebuff {
constexpr int ChangeAttr = 1;
constexpr int Control = 2;
constexpr int Dot = 3;
}  // namespace EndedDebuff

/// The trigger kinds that some parts listen for, so that every other event is dropped with one test.
class TriggerSet {
public:
    static constexpr uint32_t KindCount = static_cast<uint32_t>(SkillTriggerType::HpSegmentDown) + 1;

    static bool IsKnown(SkillTriggerType type) { return static_cast<uint32_t>(type) < KindCount; }

    bool Contains(SkillTriggerType type) const { return IsKnown(type) && m_Kinds[static_cast<uint32_t>(type)]; }
    void Add(SkillTriggerType type) {
        if (IsKnown(type)) m_Kinds.set(static_cast<uint32_t>(type));
    }
    TriggerSet& operator|=(const TriggerSet& other) {
        m_Kinds |= other.m_Kinds;
        return *this;
    }

private:
    std::bitset<KindCount> m_Kinds;
};

/// A filter of 0 lets everything through; any other must be among the flags.
inline bool PassesFlagFilter(int filter, std::span<const int> flags) { return filter == 0 || Contains(flags, filter); }

/// Offers the event to the entity's skills, if it has any.
void RaiseEvent(BaseEntity& entity, const SkillEvent& event);

/// Offers the event to everyone hostile to the entity, the other team's assist casters included.
void RaiseEventOnHostiles(BaseEntity& entity, const SkillEvent& event);

}  // namespace tavro
