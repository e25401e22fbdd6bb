#pragma once

#include <lauxlib.h>
#include <lua.h>

#include <map>
#include <utility>

#include "platform/script/script_class.h"

// What the sources of this folder share. Nothing outside it needs Lua's own interface.

namespace tavro {

/// One Lua state and the classes bound in it.
class Interpreter : public std::enable_shared_from_this<Interpreter> {
public:
    Interpreter();
    ~Interpreter();

    static Interpreter& Of(lua_State* thread) { return **static_cast<Interpreter**>(lua_getextraspace(thread)); }

    /// Runs `body` on the main thread with an empty stack. A Lua error in it comes out as a ScriptError.
    void Protect(void (*body)(ScriptStack& stack, const void* context), const void* context);
    void Protect(const auto& body) {
        using Body = std::remove_reference_t<decltype(body)>;
        Protect([](ScriptStack& stack, const void* context) { (*static_cast<Body*>(context))(stack); }, &body);
    }

    /// Made on first use, so that records need no binding.
    ScriptClass& ClassOf(ClassKey key);
    ScriptClass& ClassOf(const Type& description);
    const ScriptClass* FindClass(std::type_index id) const;

    lua_State* const Main;
    lua_State* Running;  ///< The thread, perhaps a coroutine, that is calling the program.

    int OpenCalls = 0;                    ///< Bound functions that have yet to return.
    std::vector<ScriptHandle> Collected;  ///< Handles collected meanwhile, whose objects those may still be using.

private:
    std::map<std::type_index, ScriptClass> m_Classes;
};

inline constexpr const char* HandleMetatable = "tavro.object";
inline constexpr const char* ClassMetatable = "tavro.class";

/// Runs `body`, which returns how many results it pushed, as a function that Lua called: an exception in it becomes a
/// Lua error. Lua's own errors are not std::exceptions, so they pass through.
template <int (*body)(ScriptStack&)>
int LuaFunction(lua_State* thread) {
    struct Entered {
        ~Entered() { Owner.Running = Outer; }
        Interpreter& Owner;
        lua_State* Outer;
    };
    Interpreter& interpreter = Interpreter::Of(thread);
    const Entered entered{interpreter, std::exchange(interpreter.Running, thread)};
    try {
        ScriptStack stack(thread, ScriptStack::Lending::AsLongAsFirstArgument);
        return body(stack);
    } catch (const std::exception& error) {
        luaL_where(thread, 1);
        lua_pushstring(thread, error.what());
    }
    lua_concat(thread, 2);
    return lua_error(thread);
}

// script_objects.cpp: how handles and class tables answer.

void CreateMetatables(lua_State* thread);
/// Where the handle's object is now; an error once it is gone.
void* RequireObject(const ScriptHandle& handle);
/// Pushes the table that stands for a class.
void PushClass(lua_State* thread, const ScriptClass& type);

// script_records.cpp: the fields of records and the entries of their lists and maps.

/// Pushes what the key at 2 names in the described object at 1; false when it names nothing.
bool GetDescribed(ScriptStack& stack, const ScriptHandle& handle);
/// Stores the value at 3 under the key at 2; false when the key names nothing.
bool SetDescribed(ScriptStack& stack, const ScriptHandle& handle);
/// The size of a list or map; none for anything else.
std::optional<size_t> SizeOfDescribed(const ScriptHandle& handle);
/// Pushes the key of an entry of a list or map.
void PushKeyOfDescribed(ScriptStack& stack, const ScriptHandle& handle, size_t position);
/// Copies what `handle` leads to. A copy of something read-only shares no part with it, or would be a way to change it.
void CopyDescribed(const ScriptHandle& handle, ConstObject source, void* target);
/// A new value of a described type, made from the Lua value at `index`.
std::shared_ptr<void> ReadDescribed(ScriptStack& stack, int index, const Type& type);

}  // namespace tavro
