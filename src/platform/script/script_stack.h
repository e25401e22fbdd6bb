#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/error.h"
#include "core/type.h"

struct lua_State;

namespace tavro {

class ScriptValue;
struct ScriptClass;

/// An error raised in a script, or by what it passed to the program. The message ends with the script's traceback.
class ScriptError : public Error {
public:
    using Error::Error;
};

/// How a C++ type crosses to and from scripts: see script_convert.h.
template <class T>
struct ScriptConverter;

TAVRO_ENUM(ScriptKind, Nil, Bool, Integer, Number, String, Table, Function, Object, Coroutine);

/// A C++ class, with its description when it is a record, list or map.
struct ClassKey {
    std::type_index Id;
    TypeGetter Description = nullptr;
};

/// An object on its way to a script.
struct NativeObject {
    ClassKey Class;
    const void* Address = nullptr;
    std::type_index ExactClass = Class.Id;  ///< The most derived class, which counts when it is bound.
    const void* ExactAddress = Address;
    bool IsConst = false;
    std::shared_ptr<const void> Owner;  ///< None when the object is only lent.
};

/// What a script holds of a C++ object.
struct ScriptHandle {
    /// Where the object is now; null once it is gone.
    void* Locate() const { return Finder ? Finder() : Address; }

    const ScriptClass* Class = nullptr;
    void* Address = nullptr;
    std::shared_ptr<const void> Owner;
    std::function<void*()> Finder;  ///< For an object that can move or go.
    bool IsConst = false;
};

/// The values of one call between the program and a script, numbered from 1.
/// Reading a value as what it is not raises a ScriptError.
class ScriptStack {
public:
    /// For how long an object that is pushed without an owner may be used, unless its class says (see Hold).
    enum class Lending { ForThisCall, AsLongAsFirstArgument };

    ScriptStack(lua_State* thread, Lending lending) : Thread(thread), m_Lending(lending) {}

    int Size() const;
    ScriptKind KindAt(int index) const;
    const ScriptHandle* HandleAt(int index) const;
    /// Whether the value is, or converts to, an object of this class.
    bool IsObject(int index, ClassKey key) const;
    /// The class whose table, used as a type token, is at `index`; else null.
    const ScriptClass* ClassAt(int index) const;
    const ScriptClass& ClassOf(ClassKey key) const;

    bool ReadBool(int index) const;
    int64_t ReadInteger(int index, int64_t min, int64_t max) const;
    double ReadNumber(int index) const;
    std::string_view ReadString(int index) const;
    ScriptValue ReadValue(int index) const;
    void* ReadObject(int index, ClassKey key, bool isForWriting) const;
    /// The object itself when the script owns it, else a copy of a record.
    std::shared_ptr<void> ShareObject(int index, ClassKey key, bool isForWriting) const;
    [[noreturn]] void Refuse(int index, std::string_view expected) const;

    /// Calls `visit` with the index of each item of a table, or of a record's list, in order.
    void ForEachItem(int index, const std::function<void(int item)>& visit);
    /// Calls `visit` for each entry of a table, in the order of their integer or text keys.
    void ForEachEntry(int index, const std::function<void(int key, int value)>& visit);

    void PushNil();
    void PushBool(bool value);
    void PushInteger(int64_t value);
    void PushNumber(double value);
    void PushString(std::string_view value);
    void PushValue(const ScriptValue& value);
    void PushObject(NativeObject object);
    void PushHandle(ScriptHandle handle);
    void PushTable();
    /// Moves the key and value on top into the table under them. A nil value is stored as false, to leave no hole.
    void StoreEntry();

    lua_State* const Thread;

private:
    void Lend(ScriptHandle& handle);

    Lending m_Lending;
    std::shared_ptr<bool> m_Loan;  ///< What was lent for this call watches this.
};

}  // namespace tavro
