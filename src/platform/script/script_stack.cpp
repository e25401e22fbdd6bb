/*
 * Checks and converts the values of one call between C++ and the Lua stack, where a C++ object
 * appears as userdata that contains a ScriptHandle. Objects are read through HandleAs, which may
 * put a converted object in place of the value at the index, so even the const readers can change
 * the stack. PushObject settles the class and lifetime of an object before PushHandle stores it.
 * An object without an owner gets a Finder from Lend, which gives null once the loan has ended.
 * Indices must be positive, since they are compared with the size of the stack and used again
 * after pushes.
 */
#include "platform/script/script_stack.h"

#include <algorithm>
#include <variant>

#include "platform/script/interpreter.h"

namespace tavro {
namespace {

/// Makes room for the next few pushes.
lua_State* WithRoom(lua_State* thread) {
    // Raises a Lua error if the stack cannot grow. Callers rely on the spare slots: one PushNil in
    // ForEachEntry also covers the value that lua_next puts above the key.
    luaL_checkstack(thread, 4, "values are nested too deep");
    return thread;
}

const ScriptConversion* FindConversion(const ScriptStack& stack, int index, const ScriptClass& target) {
    // The first conversion that accepts the value wins, so their order in the class decides
    // between two that overlap.
    for (const ScriptConversion& conversion : target.Conversions) {
        if (conversion.Accepts(stack, index)) return &conversion;
    }
    return nullptr;
}

/// The handle at `index`. A value that only converts to the class is first replaced by what it converts to.
const ScriptHandle& HandleAs(lua_State* thread, int index, const ScriptClass& target) {
    // What this stack lends ends when the function returns. A conversion must therefore push an
    // object that has an owner, or whose class has Copy or a Hold, for the result to be usable by
    // the caller.
    ScriptStack stack(thread, ScriptStack::Lending::ForThisCall);
    const ScriptHandle* handle = stack.HandleAt(index);
    if (handle && handle->Class->IsOrDerivesFrom(target)) return *handle;

    if (const ScriptConversion* conversion = FindConversion(stack, index, target)) {
        conversion->Push(stack, index);
    } else if (stack.KindAt(index) == ScriptKind::Table && target.Description && target.Description->Create) {
        const std::shared_ptr<void> made = ReadDescribed(stack, index, *target.Description);
        // The handle becomes the owner of the new object, which lives as long as Lua keeps the
        // handle.
        stack.PushHandle({.Class = &target, .Address = made.get(), .Owner = made});
    } else {
        stack.Refuse(index, target.Name);
    }
    // Moves the new handle down to the index, so the stack keeps its size and later reads find the
    // converted object. Being on the stack also keeps it from the garbage collector while the
    // caller uses the reference, so a conversion must push exactly one value.
    lua_replace(thread, index);
    return *stack.HandleAt(index);
}

}  // namespace

int ScriptStack::Size() const { return lua_gettop(Thread); }

ScriptKind ScriptStack::KindAt(int index) const {
    // Arguments that were not passed count as nil. Without the test of the size, lua_type would
    // give LUA_TNONE, which would end up as Object below.
    switch (index > Size() ? LUA_TNIL : lua_type(Thread, index)) {
        case LUA_TNIL: return ScriptKind::Nil;
        case LUA_TBOOLEAN: return ScriptKind::Bool;
        // Goes by how Lua stores the number: 2 is an Integer and 2.0 a Number. The text "2" is a
        // String.
        case LUA_TNUMBER: return lua_isinteger(Thread, index) ? ScriptKind::Integer : ScriptKind::Number;
        case LUA_TSTRING: return ScriptKind::String;
        case LUA_TTABLE: return ScriptKind::Table;
        case LUA_TFUNCTION: return ScriptKind::Function;
        case LUA_TTHREAD: return ScriptKind::Coroutine;
        default: return ScriptKind::Object;
    }
}

const ScriptHandle* ScriptStack::HandleAt(int index) const {
    if (KindAt(index) != ScriptKind::Object) return nullptr;
    // Userdata with another metatable gives null. The test itself pushes onto the stack for a
    // moment, so it needs room although nothing remains. The pointer leads into memory owned by
    // Lua and holds only while the value is reachable there.
    return static_cast<const ScriptHandle*>(luaL_testudata(WithRoom(Thread), index, HandleMetatable));
}

const ScriptClass* ScriptStack::ClassAt(int index) const {
    if (KindAt(index) != ScriptKind::Object) return nullptr;
    const void* token = luaL_testudata(WithRoom(Thread), index, ClassMetatable);
    // The userdata of a token contains a pointer to the class, not the class itself, hence the
    // second dereference.
    return token ? *static_cast<const ScriptClass* const*>(token) : nullptr;
}

const ScriptClass& ScriptStack::ClassOf(ClassKey key) const { return Interpreter::Of(Thread).ClassOf(key); }

// Only looks, and leaves the stack as it is. A table passes for any described class whatever its
// entries, so reading it as that class can still raise an error.
bool ScriptStack::IsObject(int index, ClassKey key) const {
    const ScriptClass& target = ClassOf(key);
    const ScriptHandle* handle = HandleAt(index);
    return (handle && handle->Class->IsOrDerivesFrom(target)) ||
           (KindAt(index) == ScriptKind::Table && target.Description) || FindConversion(*this, index, target);
}

bool ScriptStack::ReadBool(int index) const {
    if (KindAt(index) != ScriptKind::Bool) Refuse(index, "true or false");
    return lua_toboolean(Thread, index);
}

int64_t ScriptStack::ReadInteger(int index, int64_t min, int64_t max) const {
    int isInteger = false;
    // lua_tointegerx would also accept text such as "2", so the kind is tested first. A float with
    // a whole value passes: 2.0 reads as 2, while 2.5 is refused.
    const bool isNumber = KindAt(index) == ScriptKind::Integer || KindAt(index) == ScriptKind::Number;
    const int64_t value = isNumber ? lua_tointegerx(Thread, index, &isInteger) : 0;
    if (!isInteger) Refuse(index, "an integer");
    if (value < min || value > max) throw ScriptError("{0} lies outside {1} .. {2}", value, min, max);
    return value;
}

double ScriptStack::ReadNumber(int index) const {
    if (KindAt(index) != ScriptKind::Integer && KindAt(index) != ScriptKind::Number) Refuse(index, "a number");
    return lua_tonumber(Thread, index);
}

std::string_view ScriptStack::ReadString(int index) const {
    // Besides refusing other kinds, this keeps lua_tolstring from turning a number into text in
    // place, which would upset lua_next when the number is a key.
    if (KindAt(index) != ScriptKind::String) Refuse(index, "a string");
    size_t length = 0;
    const char* text = lua_tolstring(Thread, index, &length);
    // The view points into Lua's own string, so it holds only while that string stays on the stack
    // or is otherwise reachable.
    return {text, length};
}

void* ScriptStack::ReadObject(int index, ClassKey key, bool isForWriting) const {
    const ScriptClass& target = ClassOf(key);
    const ScriptHandle& handle = HandleAs(Thread, index, target);
    // Objects of a class with Copy are refused here too, since PushHandle makes their handles
    // read-only.
    if (isForWriting && handle.IsConst) throw ScriptError("this {0} cannot be changed", handle.Class->Name);
    // The handle may be of a derived class, whose base can lie at another address, so the pointer
    // is adjusted to the class asked for.
    return handle.Class->Upcast(RequireObject(handle), target);
}

std::shared_ptr<void> ScriptStack::ShareObject(int index, ClassKey key, bool isForWriting) const {
    const ScriptClass& target = ClassOf(key);
    const ScriptHandle& handle = HandleAs(Thread, index, target);
    void* const object = RequireObject(handle);
    // The result shares the owner's count but points at the object as the target class. A copy is
    // needed in two cases: nobody owns the object, or it is read-only and the caller wants to
    // change it.
    if (handle.Owner && !(isForWriting && handle.IsConst)) return {handle.Owner, handle.Class->Upcast(object, target)};

    const Type* description = handle.Class->Description;
    if (!description || !description->Create) throw ScriptError("this {0} cannot be kept", handle.Class->Name);
    // Copies by the description of the handle's own class, not of the target, so an object of a
    // derived class keeps its additional fields. The cast to the target comes afterwards.
    const std::shared_ptr<void> copy = description->Create();
    CopyDescribed(handle, {description, object}, copy.get());
    return {copy, handle.Class->Upcast(copy.get(), target)};
}

void ScriptStack::Refuse(int index, std::string_view expected) const {
    const ScriptHandle* handle = HandleAt(index);
    // Names the class of an object and otherwise the kind: 2.5 read as an integer gives "expected
    // an integer, got number".
    throw ScriptError("expected {0}, got {1}", expected,
                      handle ? handle->Class->Name : ToLower(EnumName(KindAt(index))));
}

void ScriptStack::ForEachItem(int index, const std::function<void(int)>& visit) {
    const ScriptHandle* handle = HandleAt(index);
    const bool isList = handle && handle->Class->Description && handle->Class->Description->Kind == TypeKind::List;
    if (!isList && KindAt(index) != ScriptKind::Table) Refuse(index, "a list");

    const int top = Size();
    // The count is taken once, so items that a visit adds at the end are not visited.
    const auto count = static_cast<lua_Integer>(isList ? *SizeOfDescribed(*handle) : lua_rawlen(Thread, index));
    for (lua_Integer position = 1; position <= count; ++position) {
        (isList ? lua_geti : lua_rawgeti)(WithRoom(Thread), index, position);
        visit(top + 1);
        // Drops the item and whatever the visit left behind, so the next item lands at top + 1
        // again.
        lua_settop(Thread, top);
    }
}

void ScriptStack::ForEachEntry(int index, const std::function<void(int, int)>& visit) {
    if (KindAt(index) != ScriptKind::Table) Refuse(index, "a table");

    // Lua's own order differs from run to run, and would reach the fight through its maps.
    const int top = Size();
    std::vector<std::variant<int64_t, std::string>> keys;
    // Collects the keys before any visit, because lua_next does not allow new keys to be added
    // during its walk. A key that is neither an integer nor text, such as true or 1.5, is refused
    // by ReadString.
    for (PushNil(); lua_next(Thread, index); lua_pop(Thread, 1)) {
        if (KindAt(top + 1) == ScriptKind::Integer) {
            keys.emplace_back(int64_t{lua_tointeger(Thread, top + 1)});
        } else {
            keys.emplace_back(std::string(ReadString(top + 1)));
        }
    }
    // A variant compares by alternative first, so integers come before texts: "b", 10, "a", 2
    // become 2, 10, "a", "b".
    std::ranges::sort(keys);

    for (const auto& key : keys) {
        key.index() == 0 ? PushInteger(std::get<int64_t>(key)) : PushString(std::get<std::string>(key));
        // lua_rawget replaces the key on top with its value, so a second copy is pushed to leave
        // the original at top + 1 for the visit.
        lua_pushvalue(Thread, -1);
        lua_rawget(Thread, index);
        visit(top + 1, top + 2);
        lua_settop(Thread, top);
    }
}

void ScriptStack::PushNil() { lua_pushnil(WithRoom(Thread)); }

void ScriptStack::PushBool(bool value) { lua_pushboolean(WithRoom(Thread), value); }

void ScriptStack::PushInteger(int64_t value) { lua_pushinteger(WithRoom(Thread), value); }

void ScriptStack::PushNumber(double value) { lua_pushnumber(WithRoom(Thread), value); }

void ScriptStack::PushString(std::string_view value) { lua_pushlstring(WithRoom(Thread), value.data(), value.size()); }

void ScriptStack::PushTable() { lua_newtable(WithRoom(Thread)); }

void ScriptStack::StoreEntry() {
    if (lua_isnil(Thread, -1)) {
        lua_pop(Thread, 1);
        PushBool(false);
    }
    // Takes both key and value off, which leaves the table on top, ready for the next entry.
    lua_rawset(Thread, -3);
}

void ScriptStack::PushHandle(ScriptHandle handle) {
    // A class with Copy crosses by value. The object is copied now, so neither the original's
    // lifetime nor a Finder matters afterwards, and the copy is read-only so that a script cannot
    // take a change to it for a change to the original.
    if (handle.Class->Copy) {
        const std::shared_ptr<void> copy = handle.Class->Copy(RequireObject(handle));
        handle = {.Class = handle.Class, .Address = copy.get(), .Owner = copy, .IsConst = true};
    }
    // The handle is constructed before it gets its metatable, so whatever recognises handles by
    // that metatable, as HandleAt does, cannot meet raw memory.
    new (lua_newuserdatauv(WithRoom(Thread), sizeof(ScriptHandle), 0)) ScriptHandle(std::move(handle));
    luaL_setmetatable(Thread, HandleMetatable);
}

void ScriptStack::PushObject(NativeObject object) {
    if (!object.Address) return PushNil();

    Interpreter& interpreter = Interpreter::Of(Thread);
    const ScriptClass& declared = interpreter.ClassOf(object.Class);
    const ScriptClass* exact = interpreter.FindClass(object.ExactClass);
    // The most derived class is used only if it is bound and derives from the declared one. Class
    // and address must then be chosen together, since a base can lie at another offset than the
    // whole object.
    const bool isExactBound = exact && exact->IsOrDerivesFrom(declared);
    ScriptHandle handle{
        .Class = isExactBound ? exact : &declared,
        .Address = const_cast<void*>(isExactBound ? object.ExactAddress : object.Address),
        .Owner = std::move(object.Owner),
        .IsConst = object.IsConst,
    };

    // The class has the first word on lifetime. Only without a Hold, an owner or a Copy is the
    // object lent.
    if (std::optional<ScriptHold> hold = handle.Class->HoldOf(handle.Address)) {
        if (hold->Owner) handle.Owner = std::move(hold->Owner);
        if (hold->IsUsable) {
            handle.Finder = [isUsable = std::move(hold->IsUsable), address = handle.Address] {
                return isUsable() ? address : nullptr;
            };
        }
    } else if (!handle.Owner && !handle.Class->Copy) {
        Lend(handle);
    }
    PushHandle(std::move(handle));
}

void ScriptStack::Lend(ScriptHandle& handle) {
    void* const address = handle.Address;
    if (m_Lending == Lending::ForThisCall) {
        // The loan is made when the first object is lent, so a call that lends nothing allocates
        // nothing. The handles watch it weakly, and once this ScriptStack has gone their Finder
        // gives null, even if the script has kept them.
        if (!m_Loan) m_Loan = std::make_shared<bool>();
        handle.Finder = [loan = std::weak_ptr(m_Loan), address] { return loan.expired() ? nullptr : address; };
    } else if (const ScriptHandle* lender = HandleAt(1)) {
        // Sharing the first argument's owner keeps that argument alive for as long as the script
        // holds the new object. If the argument has no Finder it stays at its address, and nothing
        // more is needed.
        handle.Owner = lender->Owner;
        if (!lender->Finder) return;
        // The address is good only while the lender stays where it was. If the lender is a list
        // item and the list grows and moves it, findLender gives another place and this object
        // counts as gone, since its address would lead into the old memory.
        handle.Finder = [findLender = lender->Finder, place = lender->Locate(), address] {
            return place && findLender() == place ? address : nullptr;
        };
    }
}

}  // namespace tavro
