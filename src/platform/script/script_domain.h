#pragma once

#include <memory>
#include <string_view>

#include "platform/script/class_binder.h"

namespace tavro {

/// One Lua interpreter and everything bound in it. Destroying it closes the interpreter, as soon as no call is running.
///
/// Scripts get Lua's pure libraries and the clock, and reach the outside only through what is bound. Whatever they
/// pass, the worst that happens is a Lua error, which comes out of the program's call as a ScriptError.
class ScriptDomain {
public:
    ScriptDomain();

    /// Compiles Lua text into a function; compiled chunks are refused. `name` appears in errors.
    ScriptValue Compile(std::string_view source, std::string_view name) const;
    template <class Result = ScriptValue>
    Result Run(std::string_view source, std::string_view name = "script") const {
        return Compile(source, name).Call<Result>();
    }

    ScriptValue Globals() const;
    ScriptValue NewTable() const;
    /// A copy of `value` as scripts see it.
    ScriptValue Make(const auto& value) const {
        const ScriptValue box = NewTable();
        box.Set(1, value);
        return box.Get(1);
    }

    /// The calls that the running script is in.
    std::string Traceback() const;

    /// Publishes a class under a global name, for its members to be bound. Binding it again adds to them.
    template <class T>
    ClassBinder<T> Bind(std::string_view name) {
        return {Publish(KeyOfClass<T>(), name), [this](ClassKey key) -> ScriptClass& { return ClassOf(key); }};
    }

    /// Publishes records, and every record and enumeration that they can hold, each under its own name. A record has
    /// all its fields, and `new()`, which may be given a table of them.
    template <class... Records>
    void BindRecords() {
        (PublishDescribed(TypeOf<Records>()), ...);
    }

    /// Publishes each enumeration as a table of its integers: `FightMode.Client`.
    template <DescribedEnum... Enums>
    void BindEnums() {
        (PublishDescribed(TypeOf<Enums>()), ...);
    }

private:
    ScriptClass& ClassOf(ClassKey key);
    ScriptClass& Publish(ClassKey key, std::string_view name);
    void PublishDescribed(const Type& type);
    void PublishRecord(const RecordType& type);
    void PublishEnum(const IntegerType& type);

    std::shared_ptr<Interpreter> m_Interpreter;
};

}  // namespace tavro
