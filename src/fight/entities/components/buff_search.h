#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "fight/combat/buffs/base_buff.h"
#include "fight/framework/snapshot.h"

/// Ways of going through the buffs of one kind in a fighter's list, in list order. The kind `BaseBuff` takes them all.
namespace tavro::BuffSearch {

using List = std::vector<std::shared_ptr<BaseBuff>>;

template <class Buff>
Buff* OfKind(BaseBuff& buff) {
    if constexpr (std::is_same_v<Buff, BaseBuff>) {
        return &buff;
    } else {
        return buff.As<Buff>();
    }
}

inline constexpr auto Always = [](const BaseBuff&) { return true; };

inline auto FromSkill(int skillId) {
    return [=](const BaseBuff& buff) { return buff.BelongSkillInfo->SkillId == skillId; };
}

/// A buff that is not kept apart by giver counts for every giver.
inline bool CountsForGiver(const BaseBuff& buff, int sourceEntityId) {
    return !buff.BelongPartInfo->BuffIdBySource || buff.SourceEntityId() == sourceEntityId;
}

inline auto FromSkillAndGiver(int skillId, int sourceEntityId) {
    return [=](const BaseBuff& buff) { return FromSkill(skillId)(buff) && CountsForGiver(buff, sourceEntityId); };
}

// These walk the list itself, so what they call must leave it as it is.

template <class Buff, class Test = decltype(Always)>
Buff* First(const List& list, const Test& test = Always) {
    for (const auto& entry : list) {
        Buff* buff = OfKind<Buff>(*entry);
        if (buff && std::invoke(test, *buff)) return buff;
    }
    return nullptr;
}

template <class Buff, class Test = decltype(Always)>
bool Any(const List& list, const Test& test = Always) {
    return First<Buff>(list, test) != nullptr;
}

template <class Buff, class Value, class Test = decltype(Always)>
auto Sum(const List& list, const Value& value, const Test& test = Always) {
    std::remove_cvref_t<std::invoke_result_t<Value, Buff&>> sum = 0;
    for (const auto& entry : list) {
        Buff* buff = OfKind<Buff>(*entry);
        if (buff && std::invoke(test, *buff)) sum += std::invoke(value, *buff);
    }
    return sum;
}

template <class Buff, class Test = decltype(Always)>
int CountOf(const List& list, const Test& test = Always) {
    return Sum<Buff>(list, [](const Buff&) { return 1; }, test);
}

/// The buffs that pass the test now, kept alive: for a walk that may raise events, and so change the list.
template <class Buff, class Test = decltype(Always)>
ScratchList<std::shared_ptr<Buff>> Collect(const List& list, const Test& test = Always) {
    ScratchList<std::shared_ptr<Buff>> found;
    for (const auto& entry : list) {
        Buff* buff = OfKind<Buff>(*entry);
        if (buff && std::invoke(test, *buff)) found.emplace_back(entry, buff);
    }
    return found;
}

}  // namespace tavro::BuffSearch
