#include "hotupdate/script_assembly.h"

#include "platform/script/script_domain.h"

namespace tavro {

ScriptAssembly::ScriptAssembly(const ScriptDomain& domain, const ScriptValue& classes) : Domain(domain) {
    if (classes.Kind() != ScriptKind::Table) throw ScriptError("the script does not return a table of classes");

    for (const ScriptValue& key : classes.Keys()) {
        const auto name = key.As<std::string>();
        const ScriptValue type = classes.Get(key);
        if (type.Kind() != ScriptKind::Table) throw ScriptError("the class {0} is not a table", name);

        type.Set("__name", name);
        if (!type.Get("__index")) type.Set("__index", type);
        m_Types.emplace(name, type);
    }
}

ScriptValue ScriptAssembly::FindType(std::string_view fullName) const {
    const auto found = m_Types.find(fullName);
    return found != m_Types.end() ? found->second : ScriptValue();
}

std::vector<ScriptValue> ScriptAssembly::GetTypes() const {
    std::vector<ScriptValue> types;
    for (const auto& [name, type] : m_Types) types.push_back(type);
    return types;
}

ScriptValue Instantiate(const ScriptDomain& domain, const ScriptValue& type) {
    if (const ScriptValue constructor = type.FindFunction("new")) return constructor.Call<ScriptValue>();

    const ScriptValue object = domain.NewTable();
    object.SetMetatable(type);
    return object;
}

bool IsScriptType(const ScriptValue& value) {
    return value.Kind() == ScriptKind::Table && value.Get("__index") == value;
}

std::string TypeNameOf(const ScriptValue& object) {
    return object.GetMetatable().Get<std::optional<std::string>>("__name").value_or("table");
}

}  // namespace tavro
