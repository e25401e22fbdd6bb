/*
 * Owns a Lua state and the registry of classes known in it. The constructor stores its own address
 * in the state's extra space, where `Interpreter::Of` finds it, then sets up metatables and
 * libraries. `Protect` is the way from C++ into Lua, and `ClassOf` fills the registry on demand
 * while `FindClass` only looks.
 */
#include "platform/script/interpreter.h"

#include <lualib.h>

namespace tavro {
namespace {

/// Scripts get no way to reach files, other programs or the interpreter's insides, nor to load compiled code.
/// Nor do they get finalisers, which would run in the middle of any bound function, or while the domain closes.
constexpr std::string_view Sandbox = R"(
    local loadAnything = load
    function load(chunk, name, _, ...) return loadAnything(chunk, name, "t", ...) end
    local setAnyMetatable, rawget, type, error = setmetatable, rawget, type, error
    function setmetatable(object, metatable)
        if type(metatable) == "table" and rawget(metatable, "__gc") ~= nil then error("__gc is not allowed", 2) end
        return setAnyMetatable(object, metatable)
    end
    dofile, loadfile, string.dump = nil
    os = {clock = os.clock, date = os.date, difftime = os.difftime, time = os.time}
)";

void OpenLibraries(lua_State* thread) {
    const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base},        {LUA_COLIBNAME, luaopen_coroutine}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math},    {LUA_UTF8LIBNAME, luaopen_utf8},
        {LUA_OSLIBNAME, luaopen_os},
    };
    for (const auto& [name, open] : libraries) luaL_requiref(thread, name, open, true);
    // The libraries must be open first, because the sandbox keeps the original `load` and
    // `setmetatable` in locals before replacing them.
    if (luaL_loadbuffer(thread, Sandbox.data(), Sandbox.size(), "=sandbox") != LUA_OK) lua_error(thread);
    lua_call(thread, 0, 0);
}

int AddTraceback(lua_State* thread) {
    const std::string_view message = luaL_tolstring(thread, 1, nullptr);
    // An error that crossed a nested `Protect` already carries its traceback in the text, and a
    // second would only bury it.
    const bool hasOne = message.find("\nstack traceback:") != message.npos;
    if (!hasOne) luaL_traceback(thread, thread, message.data(), 1);
    return 1;
}

struct ProtectedBody {
    void (*Run)(ScriptStack&, const void*);
    const void* Context;
};

int RunProtected(ScriptStack& call) {
    // The pointer leads to a local of `Protect`, which stays alive because that call is waiting in
    // `lua_pcall`.
    const auto body = *static_cast<const ProtectedBody*>(lua_touserdata(call.Thread, 1));
    lua_settop(call.Thread, 0);
    ScriptStack stack(call.Thread, ScriptStack::Lending::ForThisCall);
    body.Run(stack, body.Context);
    return 0;
}

lua_State* NewState() {
    lua_State* state = luaL_newstate();
    if (!state) throw std::bad_alloc();
    return state;
}

}  // namespace

Interpreter::Interpreter() : Main(NewState()), Running(Main) {
    *static_cast<Interpreter**>(lua_getextraspace(Main)) = this;
    // Both steps can raise Lua errors, which outside a protected call would end the program.
    Protect([](ScriptStack& stack) {
        CreateMetatables(stack.Thread);
        OpenLibraries(stack.Thread);
    });
}

Interpreter::~Interpreter() { lua_close(Main); }

void Interpreter::Protect(void (*body)(ScriptStack&, const void*), const void* context) {
    // Room for the handler, the function and its argument; pushing does not check for space
    // itself.
    if (!lua_checkstack(Main, 3)) throw ScriptError("the script's stack is full");

    const int top = lua_gettop(Main);
    ProtectedBody protectedBody{body, context};
    lua_pushcfunction(Main, AddTraceback);
    lua_pushcfunction(Main, LuaFunction<RunProtected>);
    lua_pushlightuserdata(Main, &protectedBody);
    // The handler lies just above the old top, so with two values already on the stack its index
    // is 3.
    const bool failed = lua_pcall(Main, 1, 0, top + 1) != LUA_OK;

    // Copied before the stack is reset, since Lua may free the string once it is popped.
    const std::string message = failed && lua_type(Main, -1) == LUA_TSTRING ? lua_tostring(Main, -1) : "";
    lua_settop(Main, top);
    if (failed) throw ScriptError(message);
}

ScriptClass& Interpreter::ClassOf(ClassKey key) {
    if (key.Description) return ClassOf(key.Description());

    const auto [entry, isNew] = m_Classes.try_emplace(key.Id);
    // A class known only by its id is called "object" until a description names it.
    if (isNew) entry->second = {.Name = "object", .Id = key.Id};
    return entry->second;
}

ScriptClass& Interpreter::ClassOf(const Type& description) {
    ScriptClass& type = m_Classes[description.Id];
    // A set description marks the entry as done. Without this return, each request would add the
    // same bases to the kinds again.
    if (type.Description) return type;

    type.Name = description.Name;
    type.Id = description.Id;
    type.Description = &description;
    if (description.Kind == TypeKind::Record) {
        for (const RecordKind& kind : description.As<RecordType>().Kinds) {
            // The link is stored on the kind and points back to this entry, which is possible
            // because a map never moves its elements.
            ClassOf(*kind.Type).Bases.push_back({&type, kind.ToBase});
        }
    }
    return type;
}

const ScriptClass* Interpreter::FindClass(std::type_index id) const {
    const auto found = m_Classes.find(id);
    return found != m_Classes.end() ? &found->second : nullptr;
}

}  // namespace tavro
