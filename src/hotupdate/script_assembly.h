#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/script_value.h"

namespace tavro {

class ScriptDomain;

/// The classes of a hot-update script. A class is a Lua table, and the metatable of its objects.
class ScriptAssembly {
public:
    /// `classes` is what the script's chunk returned: its classes by full name. Each is given that name as `__name`,
    /// and itself as `__index` unless it has one. Raises a ScriptError for anything but a table of tables.
    ScriptAssembly(const ScriptDomain& domain, const ScriptValue& classes);

    /// Nil when there is none.
    ScriptValue FindType(std::string_view fullName) const;
    /// In the order of their names.
    std::vector<ScriptValue> GetTypes() const;

    const ScriptDomain& Domain;

private:
    std::map<std::string, ScriptValue, std::less<>> m_Types;
};

/// What the class's `new()` makes, or an empty object of it when it has no such function.
ScriptValue Instantiate(const ScriptDomain& domain, const ScriptValue& type);

/// Tells a class from an object of one.
bool IsScriptType(const ScriptValue& value);

/// The full name of an object's class, or "table" when it has none.
std::string TypeNameOf(const ScriptValue& object);

}  // namespace tavro
