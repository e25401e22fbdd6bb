/*
 * Lua's metamethods for objects and class tables are answered here. A string key on an object is
 * looked up among its class's bound members first, and whatever is not found there goes to the
 * type's description; class tables serve static members. Getters, setters, methods and operators
 * all end in Invoke, which fixes the argument count, reports errors under the member's name and
 * counts the results. While such a call is open, handles that the collector finalises are queued,
 * and the outermost call releases them when it ends.
 */
#include "platform/script/interpreter.h"
#include "platform/script/script_convert.h"

// How handles and class tables answer a script: members, overloads and operators.

namespace tavro {
namespace {

/// While there is one, the collector frees no object of the program.
class OpenCall {
public:
    explicit OpenCall(Interpreter& interpreter) : m_Interpreter(interpreter) { ++interpreter.OpenCalls; }
    ~OpenCall() {
        // Calls nest when a script calls C++ that calls a script again, so the list is dropped by
        // the outermost one alone. Exchanging it first means that a destructor which leads back
        // here finds an empty list, not one in the middle of being destroyed.
        if (--m_Interpreter.OpenCalls == 0) std::exchange(m_Interpreter.Collected, {});
    }

private:
    Interpreter& m_Interpreter;
};

/// Calls `overload` with the stack as its arguments, and returns how many results it left.
int Invoke(ScriptStack& stack, const ScriptMember& member, const ScriptOverload& overload) {
    const int count = overload.ParameterCount;
    // This must come before lua_settop, which would silently cut off the surplus. Missing
    // arguments are padded with nil instead.
    if (stack.Size() > count) throw ScriptError("{0}: too many arguments", member.FullName);
    luaL_checkstack(stack.Thread, count, nullptr);
    lua_settop(stack.Thread, count);
    const OpenCall call(Interpreter::Of(stack.Thread));
    try {
        overload.Invoke(stack);
    } catch (const ScriptError& error) {
        // ScriptError alone gains the member's name; other exceptions pass through unchanged.
        throw ScriptError("{0}: {1}", member.FullName, error.what());
    }
    // Results lie above the padded arguments. For two parameters and one result, the size is 3 and
    // 3 - 2 = 1, whether the script passed one argument or two.
    return stack.Size() - count;
}

int CallMember(ScriptStack& stack, const ScriptMember& member) {
    // A lone overload is simply tried, since its own complaint says more.
    if (member.Overloads.size() == 1) return Invoke(stack, member, member.Overloads[0]);
    for (const ScriptOverload& overload : member.Overloads) {
        // The first overload that fits wins, so the order of binding matters. Fewer arguments than
        // parameters are allowed here, and Accepts decides whether the missing ones may be absent.
        if (stack.Size() <= overload.ParameterCount && overload.Accepts(stack)) return Invoke(stack, member, overload);
    }
    throw ScriptError("{0}: no form of it takes these arguments", member.FullName);
}

int CallBoundMember(ScriptStack& stack) {
    return CallMember(stack, *static_cast<const ScriptMember*>(lua_touserdata(stack.Thread, lua_upvalueindex(1))));
}

/// A C++ function that was handed to the script. Its upvalue is the handle that owns it.
int CallHandedFunction(ScriptStack& stack) {
    const auto* handle = static_cast<const ScriptHandle*>(lua_touserdata(stack.Thread, lua_upvalueindex(1)));
    // The function is reached through its handle, so it lives as long as the Lua closure does.
    return CallMember(stack, *static_cast<const ScriptMember*>(RequireObject(*handle)));
}

/// The stack holds the object, unless the member is static.
int GetMember(ScriptStack& stack, const ScriptMember& member) {
    // A getter runs at once, with the object as its argument. A method is returned as a closure
    // that does not remember the object: `object:Method(x)` passes it as the first argument.
    if (member.Getter) return Invoke(stack, member, *member.Getter);
    if (member.Overloads.empty()) throw ScriptError("{0} cannot be read", member.FullName);

    // The closure keeps a bare address, so a ScriptMember must stay where it is for as long as
    // scripts can hold the closure. The const_cast is there because Lua takes a void*;
    // CallBoundMember reads it back as const.
    lua_pushlightuserdata(stack.Thread, const_cast<ScriptMember*>(&member));
    lua_pushcclosure(stack.Thread, LuaFunction<CallBoundMember>, 1);
    return 1;
}

/// The stack holds the object, unless the member is static, and the value.
int SetMember(ScriptStack& stack, const ScriptMember& member) {
    if (!member.Setter) throw ScriptError("{0} cannot be written", member.FullName);
    Invoke(stack, member, *member.Setter);
    return 0;
}

// The key must still be in slot 2, so call this before removing anything from the stack.
// luaL_tolstring gives a text for keys of any kind, not just strings.
[[noreturn]] void ThrowNoMember(ScriptStack& stack, const ScriptClass& type) {
    throw ScriptError("{0} has no member '{1}'", type.Name, luaL_tolstring(stack.Thread, 2, nullptr));
}

// Handles. Lua passes the handle at 1 and, where there is one, the key at 2.

const ScriptHandle& Self(const ScriptStack& stack) {
    // A script can call the iterator it gets from `pairs` with any value, so slot 1 need not hold
    // a handle.
    const ScriptHandle* handle = stack.HandleAt(1);
    if (!handle) stack.Refuse(1, "an object");
    return *handle;
}

const ScriptMember* MemberAtKey(const ScriptStack& stack) {
    // Keys that are not strings, such as the 3 in `list[3]`, cannot name a member and are left to
    // the description.
    return stack.KindAt(2) == ScriptKind::String ? Self(stack).Class->FindMember(stack.ReadString(2)) : nullptr;
}

int GetOfObject(ScriptStack& stack) {
    if (const ScriptMember* member = MemberAtKey(stack)) {
        // The key is dropped because a getter expects the object alone.
        lua_settop(stack.Thread, 1);
        return GetMember(stack, *member);
    }
    if (!GetDescribed(stack, Self(stack))) ThrowNoMember(stack, *Self(stack).Class);
    return 1;
}

int SetOfObject(ScriptStack& stack) {
    if (const ScriptMember* member = MemberAtKey(stack)) {
        // Lua passes object, key and value. Without the key, the object is at 1 and the value at
        // 2, as the setter expects.
        lua_remove(stack.Thread, 2);
        return SetMember(stack, *member);
    }
    if (!SetDescribed(stack, Self(stack))) ThrowNoMember(stack, *Self(stack).Class);
    return 0;
}

/// The member that either operand has under an operator's name.
const ScriptMember* FindOperator(const ScriptStack& stack, std::string_view name) {
    // Trying both operands lets `2 * v` find the operator of v. If the left one has a member of
    // that name, the right one is not consulted, and the overloads must then sort out the argument
    // types.
    for (const int operand : {1, 2}) {
        const ScriptHandle* handle = stack.HandleAt(operand);
        if (const ScriptMember* member = handle ? handle->Class->FindMember(name) : nullptr) return member;
    }
    return nullptr;
}

int ApplyOperator(ScriptStack& stack) {
    const std::string_view name = lua_tostring(stack.Thread, lua_upvalueindex(1));
    // A unary form has one parameter, and the repeated operand would be refused as one argument
    // too many.
    if (name == "__unm") lua_settop(stack.Thread, 1);  // Lua passes the operand twice.

    const ScriptMember* member = FindOperator(stack, name);
    if (!member) throw ScriptError("these objects have no operator {0}", name);
    return CallMember(stack, *member);
}

int AreEqual(ScriptStack& stack) {
    if (const ScriptMember* member = FindOperator(stack, "__eq")) {
        for (const ScriptOverload& overload : member->Overloads) {
            // Having no suitable overload is not an error here, unlike for the other operators:
            // comparison falls back to identity.
            if (overload.Accepts(stack)) return Invoke(stack, *member, overload);
        }
    }
    const ScriptHandle* a = stack.HandleAt(1);
    const ScriptHandle* b = stack.HandleAt(2);
    const auto identity = [](const ScriptHandle& handle) { return handle.Address ? handle.Address : handle.Locate(); };
    // Both class and address must agree, because an object and its first member can share an
    // address.
    stack.PushBool(a && b && a->Class == b->Class && identity(*a) == identity(*b));
    return 1;
}

int TextOfObject(ScriptStack& stack) {
    const ScriptHandle& self = Self(stack);
    const ScriptMember* toString = self.Class->FindMember("ToString");
    // An object that is gone is shown by its class's name, so printing it does not fail.
    if (toString && self.Locate()) return CallMember(stack, *toString);
    stack.PushString(self.Class->Name);
    return 1;
}

size_t RequireSize(const ScriptHandle& handle) {
    const std::optional<size_t> size = SizeOfDescribed(handle);
    if (!size) throw ScriptError("{0} is neither a list nor a map", handle.Class->Name);
    return *size;
}

int LengthOfObject(ScriptStack& stack) {
    stack.PushInteger(static_cast<int64_t>(RequireSize(Self(stack))));
    return 1;
}

/// The iterator of `pairs`. Its upvalue is the position it has reached.
int NextEntry(ScriptStack& stack) {
    const lua_Integer position = lua_tointeger(stack.Thread, lua_upvalueindex(1));
    // The size is asked for again at each step. With three entries, positions 0, 1 and 2 give a
    // pair, and position 3 returns nothing, which ends the loop.
    if (static_cast<size_t>(position) >= RequireSize(Self(stack))) return 0;
    stack.PushInteger(position + 1);
    lua_replace(stack.Thread, lua_upvalueindex(1));

    // Lua also passes the previous key, which is dropped so that the new key lands in slot 2,
    // where GetDescribed looks for it. Key and value are then the two results.
    lua_settop(stack.Thread, 1);
    PushKeyOfDescribed(stack, Self(stack), position);
    GetDescribed(stack, Self(stack));
    return 2;
}

// Each loop gets a closure with its own position, so nested loops over one object do not disturb
// each other.
int PairsOfObject(ScriptStack& stack) {
    stack.PushInteger(0);
    lua_pushcclosure(stack.Thread, LuaFunction<NextEntry>, 1);
    lua_pushvalue(stack.Thread, 1);
    return 2;
}

int ReleaseHandle(lua_State* thread) {
    // Emptied rather than destroyed: a script may still come across it among a table's weak keys.
    auto& handle = *static_cast<ScriptHandle*>(lua_touserdata(thread, 1));
    // The class is kept in the emptied handle, because messages and lookups still go through it.
    ScriptHandle released = std::exchange(handle, {.Class = handle.Class});
    Interpreter& interpreter = Interpreter::Of(thread);
    // A running C++ function may hold a reference or pointer read from this handle, so its
    // ownership is parked until the outermost call ends. With no call open, `released` gives it up
    // on return.
    if (interpreter.OpenCalls > 0) interpreter.Collected.push_back(std::move(released));
    return 0;
}

// Class tables.

const ScriptMember& TakeStaticMember(ScriptStack& stack) {
    const ScriptClass& type = *stack.ClassAt(1);
    const auto found = type.StaticMembers.find(stack.ReadString(2));
    if (found == type.StaticMembers.end()) ThrowNoMember(stack, type);

    // Removing slot 1 twice takes away the class and then the key that moved into its place. A
    // read is left with an empty stack and a write with the value. The lookup above has to come
    // first, since its error message needs the key.
    lua_remove(stack.Thread, 1);
    lua_remove(stack.Thread, 1);
    return found->second;
}

int GetOfClass(ScriptStack& stack) { return GetMember(stack, TakeStaticMember(stack)); }

int SetOfClass(ScriptStack& stack) { return SetMember(stack, TakeStaticMember(stack)); }

int TextOfClass(ScriptStack& stack) {
    stack.PushString(stack.ClassAt(1)->Name);
    return 1;
}

/// Leaves the new metatable on the stack.
void NewMetatable(lua_State* thread, const char* name, const luaL_Reg* functions) {
    // The metatable is registered under its name, where luaL_setmetatable finds it later, so
    // CreateMetatables has to run before the first class is pushed.
    luaL_newmetatable(thread, name);
    luaL_setfuncs(thread, functions, 0);
    lua_pushboolean(thread, false);
    lua_setfield(thread, -2, "__metatable");  // Out of the scripts' reach.
}

}  // namespace

void CreateMetatables(lua_State* thread) {
    const luaL_Reg ofClass[] = {
        {"__index", LuaFunction<GetOfClass>},
        {"__newindex", LuaFunction<SetOfClass>},
        {"__tostring", LuaFunction<TextOfClass>},
        {},
    };
    NewMetatable(thread, ClassMetatable, ofClass);

    // Lua marks an object for finalisation when its metatable is set, so `__gc` must already be in
    // the table by then. The empty last entry ends the array for luaL_setfuncs.
    const luaL_Reg ofHandle[] = {
        {"__index", LuaFunction<GetOfObject>},
        {"__newindex", LuaFunction<SetOfObject>},
        {"__eq", LuaFunction<AreEqual>},
        {"__tostring", LuaFunction<TextOfObject>},
        {"__len", LuaFunction<LengthOfObject>},
        {"__pairs", LuaFunction<PairsOfObject>},
        {"__gc", ReleaseHandle},
        {},
    };
    NewMetatable(thread, HandleMetatable, ofHandle);
    // One function serves all these operators and learns which one is meant from its upvalue. Lua
    // turns `a > b` into `b < a`, so `__lt` and `__le` cover the reversed comparisons too.
    for (const char* name : {"__add", "__sub", "__mul", "__div", "__unm", "__lt", "__le"}) {
        lua_pushstring(thread, name);
        lua_pushcclosure(thread, LuaFunction<ApplyOperator>, 1);
        lua_setfield(thread, -2, name);
    }
    // Both metatables leave the stack but remain in Lua's registry.
    lua_pop(thread, 2);
}

void* RequireObject(const ScriptHandle& handle) {
    void* object = handle.Locate();
    if (!object) throw ScriptError("this {0} is gone", handle.Class->Name);
    return object;
}

void PushScriptFunction(ScriptStack& stack, ScriptOverload function) {
    // The temporary member becomes an object owned by its handle, and the handle becomes the
    // closure's upvalue. When Lua collects the closure, the C++ function can go with it.
    ScriptPush(stack, ScriptMember{.FullName = "callback", .Overloads = {std::move(function)}});
    lua_pushcclosure(stack.Thread, LuaFunction<CallHandedFunction>, 1);
}

void PushClass(lua_State* thread, const ScriptClass& type) {
    *static_cast<const ScriptClass**>(lua_newuserdatauv(thread, sizeof &type, 0)) = &type;
    // The userdata holds just a pointer to `type` and owns nothing, so the class must outlive it.
    luaL_setmetatable(thread, ClassMetatable);
}

}  // namespace tavro
