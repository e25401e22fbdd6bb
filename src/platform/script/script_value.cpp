/*
 * Keeps Lua values beyond the call they came from, by holding each in a slot of the interpreter's
 * registry. Copies of a ScriptValue share one Reference, and the last to go frees the slot.
 * Operations on the value go through With, which pins the interpreter and runs a body in protected
 * mode with the value at index 1. When the interpreter has gone, With runs nothing and the value
 * counts as nil.
 */
#include "platform/script/script_value.h"

#include "platform/script/interpreter.h"
#include "platform/script/script_convert.h"

namespace tavro {

/// A slot in the interpreter's registry.
struct ScriptValue::Reference {
    ~Reference() {
        // If the interpreter has gone, so has its registry, and there is nothing to free. The main
        // thread is used because the coroutine that the value was read on may have ended.
        // lua_checkstack reports a lack of room, where luaL_checkstack would raise an error out of
        // a destructor.
        const std::shared_ptr<Interpreter> interpreter = Owner.lock();
        if (interpreter && lua_checkstack(interpreter->Main, 1)) luaL_unref(interpreter->Main, LUA_REGISTRYINDEX, Slot);
    }

    std::weak_ptr<Interpreter> Owner;
    // luaL_unref ignores this value, so a Reference is destroyed without harm if an error strikes
    // before it has a slot.
    int Slot = LUA_NOREF;
    ScriptKind Kind = ScriptKind::Nil;
};

ScriptValue ScriptStack::ReadValue(int index) const {
    ScriptValue value;
    // Nil takes no slot: a value without a Reference already means nil.
    if (KindAt(index) == ScriptKind::Nil) return value;

    const auto reference = std::make_shared<ScriptValue::Reference>();
    reference->Owner = Interpreter::Of(Thread).weak_from_this();
    reference->Kind = KindAt(index);
    luaL_checkstack(Thread, 2, nullptr);
    lua_pushvalue(Thread, index);
    // luaL_ref pops the copy pushed above, so the stack ends as it began and the value at the
    // index stays in place.
    reference->Slot = luaL_ref(Thread, LUA_REGISTRYINDEX);
    value.m_Reference = reference;
    return value;
}

void ScriptStack::PushValue(const ScriptValue& value) {
    // A slot number means something only in the registry it came from; in another interpreter it
    // could name an unrelated value. Such a value is pushed as nil, as is one whose interpreter
    // has gone.
    const bool isOfThisDomain = value.m_Reference && value.m_Reference->Owner.lock().get() == &Interpreter::Of(Thread);
    if (!isOfThisDomain) return PushNil();
    luaL_checkstack(Thread, 1, nullptr);
    lua_rawgeti(Thread, LUA_REGISTRYINDEX, value.m_Reference->Slot);
}

ScriptKind ScriptValue::Kind() const {
    return m_Reference && !m_Reference->Owner.expired() ? m_Reference->Kind : ScriptKind::Nil;
}

bool ScriptValue::operator==(const ScriptValue& other) const {
    // Handled apart because With runs no body for nil. In the other case a nil, or a value of
    // another interpreter, is pushed as nil at 2 and compares as unequal.
    if (!*this) return !other;
    return Evaluate<bool>([&](ScriptStack& stack) {
        stack.PushValue(other);
        stack.PushBool(lua_rawequal(stack.Thread, 1, 2));
    });
}

std::string ScriptValue::ToString() const {
    if (!*this) return "nil";
    return Evaluate<std::string>([](ScriptStack& stack) { luaL_tolstring(stack.Thread, 1, nullptr); });
}

void ScriptValue::SetMetatable(const ScriptValue& metatable) const {
    With([&](ScriptStack& stack) {
        stack.PushValue(metatable);
        for (const int index : {1, 2}) {
            if (stack.KindAt(index) != ScriptKind::Table) stack.Refuse(index, "a table");
        }
        stack.PushString("__gc");
        // Must come before the metatable is set, because that is when Lua notes whether an object
        // has a finalizer; a __gc added later has no effect on it. The raw read looks at the
        // metatable's own field only.
        if (lua_rawget(stack.Thread, 2) != LUA_TNIL) throw ScriptError("__gc is not allowed");
        // Removes the nil that the lookup left. lua_setmetatable takes its metatable from the top,
        // and a nil there would clear it instead.
        lua_pop(stack.Thread, 1);
        lua_setmetatable(stack.Thread, 1);
    });
}

ScriptValue ScriptValue::GetMetatable() const {
    if (Kind() != ScriptKind::Table) return {};
    return Evaluate<ScriptValue>([](ScriptStack& stack) {
        // lua_getmetatable pushes nothing when there is none, but Evaluate reads whatever is on
        // top, so a nil has to be put there.
        if (!lua_getmetatable(stack.Thread, 1)) stack.PushNil();
    });
}

int64_t ScriptValue::Length() const {
    // Respects __len, unlike a raw length.
    return Evaluate<int64_t>([](ScriptStack& stack) { lua_len(stack.Thread, 1); });
}

std::vector<ScriptValue> ScriptValue::Keys() const {
    std::vector<ScriptValue> keys;
    With([&](ScriptStack& stack) {
        // Raises an error if the table has a key that is neither an integer nor text, since
        // ForEachEntry does.
        stack.ForEachEntry(1, [&](int key, int) { keys.push_back(stack.ReadValue(key)); });
    });
    return keys;
}

std::optional<int> ScriptValue::ParameterCount() const {
    std::optional<int> count;
    With([&](ScriptStack& stack) {
        if (stack.KindAt(1) != ScriptKind::Function) stack.Refuse(1, "a function");
        lua_Debug function;
        // The ">" takes the function from the top of the stack, where With has just put it. C
        // functions report themselves as variadic and so give no count.
        lua_getinfo(stack.Thread, ">u", &function);
        if (!function.isvararg) count = function.nparams;
    });
    return count;
}

ScriptValue ScriptValue::FindFunction(std::string_view name, std::optional<int> parameterCount) const {
    const ScriptValue function = Kind() == ScriptKind::Table ? Get(name) : ScriptValue();
    if (function.Kind() != ScriptKind::Function) return {};

    const std::optional<int> declared = function.ParameterCount();
    // Only a known count that differs rules a function out: asked for 2, one that declares 3 gives
    // nil, while a variadic one is accepted.
    return parameterCount && declared && declared != parameterCount ? ScriptValue() : function;
}

bool ScriptValue::With(void (*body)(ScriptStack&, const void*), const void* context) const {
    // Pinned, since the script may drop the last owner of its own domain.
    const std::shared_ptr<Interpreter> interpreter = m_Reference ? m_Reference->Owner.lock() : nullptr;
    if (!interpreter) return false;

    interpreter->Protect([&](ScriptStack& stack) {
        stack.PushValue(*this);
        body(stack, context);
    });
    return true;
}

// The function lies at 1 with its arguments above it, so a stack of 3 means 2 arguments. One
// result is left in their place, nil if the function returns none. Like the two below, this may
// raise a Lua error and must run inside With.
void ScriptValue::CallOnStack(ScriptStack& stack) { lua_call(stack.Thread, stack.Size() - 1, 1); }

// Expects the key on top, and replaces it with what was found.
void ScriptValue::GetOnStack(ScriptStack& stack) { lua_gettable(stack.Thread, 1); }

// Expects the key and then the value on top, and takes both off.
void ScriptValue::SetOnStack(ScriptStack& stack) { lua_settable(stack.Thread, 1); }

}  // namespace tavro
