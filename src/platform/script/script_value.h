#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "platform/script/script_stack.h"

namespace tavro {

class Interpreter;

/// A Lua value that the program keeps: a class, an object, a function or anything else. Copies share the value.
///
/// It does not keep its domain alive. Once that has closed it is nil, and calling it does nothing.
/// Include script_domain.h to use the templates.
class ScriptValue {
public:
    ScriptValue() = default;

    ScriptKind Kind() const;
    explicit operator bool() const { return Kind() != ScriptKind::Nil; }
    /// Identity, as Lua's rawequal.
    bool operator==(const ScriptValue& other) const;

    /// This value as a T; nil gives a null pointer or an empty function.
    template <class T>
    T As() const;
    template <class T>
    bool Is() const;
    /// What Lua's tostring gives.
    std::string ToString() const;

    // Tables. Get and Set go through metatables, so a class's objects find what it has.
    template <class T = ScriptValue>
    T Get(const auto& key) const;
    void Set(const auto& key, const auto& value) const;
    void SetMetatable(const ScriptValue& metatable) const;
    ScriptValue GetMetatable() const;
    int64_t Length() const;
    /// Integers first, then texts, each in order.
    std::vector<ScriptValue> Keys() const;

    // Functions.

    /// How many parameters the function declares, `self` included; none when it takes any number.
    std::optional<int> ParameterCount() const;
    /// The function under `name` in this table, or nil; with a count, nil also when it declares another number.
    ScriptValue FindFunction(std::string_view name, std::optional<int> parameterCount = std::nullopt) const;

    /// Calls the function on the main thread, allocating nothing for plain arguments. An object passed by pointer or
    /// reference is lent for the call, unless its class has a Hold. Calling nil gives a default Result.
    template <class Result = void>
    Result Call(auto&&... arguments) const;

private:
    friend class ScriptStack;
    struct Reference;

    /// Runs `body`, protected, on a stack that holds this value at 1; false when there is no value.
    bool With(void (*body)(ScriptStack&, const void*), const void* context) const;
    bool With(const auto& body) const {
        using Body = std::remove_reference_t<decltype(body)>;
        return With([](ScriptStack& stack, const void* context) { (*static_cast<Body*>(context))(stack); }, &body);
    }
    /// Runs `body`, which leaves a value on top, and reads that.
    template <class Result>
    Result Evaluate(const auto& body) const;

    static void CallOnStack(ScriptStack& stack);
    static void GetOnStack(ScriptStack& stack);
    static void SetOnStack(ScriptStack& stack);

    std::shared_ptr<const Reference> m_Reference;
};

}  // namespace tavro
