#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/script/script_stack.h"

namespace tavro {

/// One C++ function as scripts call it.
struct ScriptOverload {
    int ParameterCount = 0;
    bool (*Accepts)(const ScriptStack& arguments) = nullptr;
    std::function<void(ScriptStack& arguments)> Invoke;  ///< Pushes the result, if there is one.
};

/// A function with its overloads, or a property.
struct ScriptMember {
    std::string FullName;
    std::vector<ScriptOverload> Overloads;
    std::optional<ScriptOverload> Getter;
    std::optional<ScriptOverload> Setter;
};

/// A way to make an object of some class from a value of another type.
struct ScriptConversion {
    bool (*Accepts)(const ScriptStack& stack, int index) = nullptr;
    std::function<void(ScriptStack& stack, int index)> Push;
};

/// How a script's handle keeps an object, and learns that it may no longer be used. Either may be empty.
struct ScriptHold {
    std::shared_ptr<const void> Owner;
    std::function<bool()> IsUsable;
};

/// A C++ class as scripts see it. A script names one by passing its table, as in `logic:GetService(IInputService)`.
struct ScriptClass {
    using Members = std::map<std::string, ScriptMember, std::less<>>;

    struct Base {
        const ScriptClass* Class;
        void* (*Upcast)(void* derived);
    };

    ScriptMember& AddMember(Members& members, std::string_view name) const;
    /// Inherited members included.
    const ScriptMember* FindMember(std::string_view name) const;

    bool IsOrDerivesFrom(const ScriptClass& other) const;
    void* Upcast(void* object, const ScriptClass& base) const;
    /// By this class's Hold or the nearest base's; none when there is no such rule.
    std::optional<ScriptHold> HoldOf(void* object) const;

    std::string Name;
    std::type_index Id = typeid(void);
    const Type* Description = nullptr;
    std::vector<Base> Bases;
    Members InstanceMembers;
    Members StaticMembers;
    std::vector<ScriptConversion> Conversions;
    std::function<ScriptHold(void* object)> Hold;
    std::shared_ptr<void> (*Copy)(const void* object) = nullptr;  ///< Only for a value type.
    bool IsRecordPublished = false;
};

}  // namespace tavro
