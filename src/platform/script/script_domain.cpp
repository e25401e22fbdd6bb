/*
 * Compiling, reading globals and publishing types all build a value on the interpreter's protected
 * stack and carry it out as a ScriptValue. Publishing also fills the class tables: it walks a
 * type's description through lists, maps, optionals and shared references to the records and
 * enumerations inside, giving records a constructor and enumerations a getter for each name. A
 * mark on each record ends the walk where records refer to one another.
 */
#include "platform/script/script_domain.h"

#include "platform/script/interpreter.h"

namespace tavro {
namespace {

/// The value that `push` leaves on top.
ScriptValue Produce(Interpreter& interpreter, const auto& push) {
    ScriptValue value;
    interpreter.Protect([&](ScriptStack& stack) {
        push(stack);
        // The value has to be taken while the protected call is still open, because the stack
        // belongs to it.
        value = stack.ReadValue(stack.Size());
    });
    return value;
}

/// `Record.new()` and `Record.new{Field = value}`.
ScriptOverload RecordConstructor(const ScriptClass& record) {
    const auto accepts = [](const ScriptStack& stack) {
        return stack.Size() == 0 || stack.KindAt(1) == ScriptKind::Table;
    };
    // The reference to `record` stays valid because the constructor is stored among that same
    // class's static members.
    const auto construct = [&record](ScriptStack& stack) {
        const Type& type = *record.Description;
        // The slot is nil after `new()`, since arguments are padded to the parameter count before
        // the call. The handle below shares ownership of `made`, so the record outlives this
        // function.
        const auto made = stack.KindAt(1) == ScriptKind::Nil ? type.Create() : ReadDescribed(stack, 1, type);
        stack.PushHandle({.Class = &record, .Address = made.get(), .Owner = made});
    };
    return {1, accepts, construct};
}

}  // namespace

ScriptDomain::ScriptDomain() : m_Interpreter(std::make_shared<Interpreter>()) {}

ScriptValue ScriptDomain::Compile(std::string_view source, std::string_view name) const {
    // A leading "=" makes Lua show the name as it is in messages, instead of wrapping it as a
    // quoted piece of source.
    const std::string chunkName = Format("={0}", name);
    return Produce(*m_Interpreter, [&](ScriptStack& stack) {
        // On failure Lua leaves its message on top, and lua_error raises exactly that. On success
        // the compiled function is on top, ready for Produce.
        if (luaL_loadbufferx(stack.Thread, source.data(), source.size(), chunkName.c_str(), "t") != LUA_OK) {
            lua_error(stack.Thread);
        }
    });
}

ScriptValue ScriptDomain::Globals() const {
    return Produce(*m_Interpreter, [](ScriptStack& stack) { lua_pushglobaltable(stack.Thread); });
}

ScriptValue ScriptDomain::NewTable() const {
    return Produce(*m_Interpreter, [](ScriptStack& stack) { stack.PushTable(); });
}

std::string ScriptDomain::Traceback() const {
    lua_State* const running = m_Interpreter->Running;
    // Level 0 is the bound function that asks; on the main thread, level 1 is too, seen from the protected call.
    const int level = running == m_Interpreter->Main ? 2 : 1;
    // The trace is taken of `running`, which may be a coroutine, but its text is pushed on the
    // stack of the protected call.
    const auto push = [&](ScriptStack& stack) { luaL_traceback(stack.Thread, running, nullptr, level); };
    return Produce(*m_Interpreter, push).As<std::string>();
}

ScriptClass& ScriptDomain::ClassOf(ClassKey key) { return m_Interpreter->ClassOf(key); }

ScriptClass& ScriptDomain::Publish(ClassKey key, std::string_view name) {
    ScriptClass& type = ClassOf(key);
    type.Name = name;
    // The global holds the address of `type`, so members added afterwards are visible through it.
    Globals().Set(name, Produce(*m_Interpreter, [&](ScriptStack& stack) { PushClass(stack.Thread, type); }));
    return type;
}

void ScriptDomain::PublishDescribed(const Type& type) {
    switch (type.Kind) {
        case TypeKind::Record: return PublishRecord(type.As<RecordType>());
        case TypeKind::Enum: return PublishEnum(type.As<IntegerType>());
        case TypeKind::List: return PublishDescribed(type.As<ListType>().Element());
        // The keys of a map are not followed. A map of lists of records, for example, goes from
        // its value to the list's element and ends in PublishRecord.
        case TypeKind::Map: return PublishDescribed(type.As<MapType>().Value());
        case TypeKind::Optional:
        case TypeKind::Shared: return PublishDescribed(type.As<ReferenceType>().Target());
        default: return;
    }
}

void ScriptDomain::PublishRecord(const RecordType& type) {
    ScriptClass& record = m_Interpreter->ClassOf(type);
    // The mark is set before the fields are visited. A record with a list of its own type would
    // otherwise recurse without end, and a second visit would add another `new`.
    if (std::exchange(record.IsRecordPublished, true)) return;

    Publish({type.Id}, type.Name);
    if (!type.IsAbstract())
        record.AddMember(record.StaticMembers, "new").Overloads.push_back(RecordConstructor(record));
    for (const Field& field : type.Fields) PublishDescribed(field.Type());
    for (const RecordKind& kind : type.Kinds) PublishRecord(*kind.Type);
}

void ScriptDomain::PublishEnum(const IntegerType& type) {
    // A class rather than a plain table, so that a misspelt name is an error and not nil.
    ScriptClass& enumeration = Publish({type.Id}, type.Name);
    // An enumeration can be reached through several fields and has no mark, so the getter is
    // assigned rather than appended. With no setter, writing to a name is an error.
    for (const Enumerator& enumerator : type.Enum->Enumerators) {
        enumeration.AddMember(enumeration.StaticMembers, enumerator.Name).Getter =
            ScriptSignature<>::Wrap([value = enumerator.Value] { return value; });
    }
}

}  // namespace tavro
