/*
 * Member lookup, kinship tests, upcasts and holds walk `Bases` depth first in the order they were
 * added, so the first branch that answers wins.
 */
#include "platform/script/script_class.h"

#include <algorithm>

namespace tavro {

ScriptMember& ScriptClass::AddMember(Members& members, std::string_view name) const {
    ScriptMember& member = members[std::string(name)];
    member.FullName = Format("{0}.{1}", Name, name);
    return member;
}

const ScriptMember* ScriptClass::FindMember(std::string_view name) const {
    if (const auto own = InstanceMembers.find(name); own != InstanceMembers.end()) return &own->second;
    for (const Base& base : Bases) {
        if (const ScriptMember* inherited = base.Class->FindMember(name)) return inherited;
    }
    return nullptr;
}

bool ScriptClass::IsOrDerivesFrom(const ScriptClass& other) const {
    return this == &other ||
           std::ranges::any_of(Bases, [&](const Base& base) { return base.Class->IsOrDerivesFrom(other); });
}

// Converts step by step, since a base may lie at another address within the object. An unrelated
// target returns the pointer unchanged, so the result alone proves no kinship.
void* ScriptClass::Upcast(void* object, const ScriptClass& target) const {
    for (const Base& base : Bases) {
        if (base.Class->IsOrDerivesFrom(target)) return base.Class->Upcast(base.Upcast(object), target);
    }
    return object;
}

std::optional<ScriptHold> ScriptClass::HoldOf(void* object) const {
    if (Hold) return Hold(object);
    for (const Base& base : Bases) {
        // Upcast first, because a base's `Hold` takes a pointer to that base.
        if (auto hold = base.Class->HoldOf(base.Upcast(object))) return hold;
    }
    return std::nullopt;
}

}  // namespace tavro
