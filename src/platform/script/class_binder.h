#pragma once

#include "platform/script/script_convert.h"

namespace tavro {

/// Makes members of T reachable from scripts, one line each:
///
///     domain.Bind<AudioComponent>("AudioComponent")
///         .Method("PlayMusic", &AudioComponent::PlayMusic)
///         .Field("IsLocalAudio", &AudioComponent::IsLocalAudio);
///
/// Wherever a member function is taken, so is a lambda whose first parameter is the object. Binding a name again adds
/// an overload; the first that takes the arguments is called. An object that a member returns by pointer or reference
/// is usable for as long as the object it came from, unless its own class has a Hold.
template <class T>
class ClassBinder {
public:
    using FindClass = std::function<ScriptClass&(ClassKey)>;

    ClassBinder(ScriptClass& type, FindClass findClass) : m_Class(type), m_FindClass(std::move(findClass)) {}

    /// Inherits the members and the Hold of a base class.
    template <class BaseClass>
    ClassBinder& Base() {
        const auto upcast = [](void* object) -> void* { return static_cast<BaseClass*>(static_cast<T*>(object)); };
        m_Class.Bases.push_back({&m_FindClass(KeyOfClass<BaseClass>()), upcast});
        return *this;
    }

    /// `Name.new(...)`, making an object that the script owns.
    template <class... Parameters>
    ClassBinder& Constructor() {
        return Static(
            "new", [](Parameters... arguments) { return std::make_shared<T>(std::forward<Parameters>(arguments)...); });
    }

    /// `object:Name(...)`. The names "__add", "__sub", "__mul", "__div", "__unm", "__eq", "__lt" and "__le" are
    /// operators, whose first parameter may be of any type, and tostring uses "ToString".
    ClassBinder& Method(std::string_view name, auto method) {
        Member(name).Overloads.push_back(Wrap(method));
        return *this;
    }

    /// `object.Name`, read only, from a field or a getter.
    ClassBinder& Property(std::string_view name, auto getter) {
        Member(name).Getter = Wrap(getter);
        return *this;
    }

    ClassBinder& Property(std::string_view name, auto getter, auto setter) {
        Member(name).Setter = Wrap(setter);
        return Property(name, getter);
    }

    /// `object.Name`, read and written. A pointer or function field takes nil.
    template <class Value, class Owner>
    ClassBinder& Field(std::string_view name, Value Owner::* field) {
        return Property(name, field,
                        [field](T& object, const ScriptValue& value) { object.*field = value.As<Value>(); });
    }

    /// `Name.Function(...)`.
    ClassBinder& Static(std::string_view name, auto function) {
        StaticMember(name).Overloads.push_back(Wrap(function));
        return *this;
    }

    /// `Name.Property`. What it returns by pointer or reference must outlive the domain, or have a Hold.
    ClassBinder& StaticProperty(std::string_view name, auto getter) {
        StaticMember(name).Getter = Wrap(getter);
        return *this;
    }

    ClassBinder& StaticProperty(std::string_view name, auto getter, auto setter) {
        StaticMember(name).Setter = Wrap(setter);
        return StaticProperty(name, getter);
    }

    ClassBinder& Constant(std::string_view name, auto value) {
        return StaticProperty(name, [value] { return value; });
    }

    /// Makes T a value: copied at every crossing, and immutable in scripts.
    ClassBinder& ByValue() {
        m_Class.Copy = [](const void* object) -> std::shared_ptr<void> {
            return std::make_shared<T>(*static_cast<const T*>(object));
        };
        return *this;
    }

    /// Lets a `From` stand wherever a T is taken. Conversions do not chain.
    template <class From>
    ClassBinder& ConvertFrom(std::function<T(From)> convert) {
        const auto accepts = [](const ScriptStack& stack, int index) {
            const ScriptHandle* handle = stack.HandleAt(index);
            if constexpr (std::is_class_v<From>) return handle && handle->Class->Id == typeid(From);
            return !handle && ScriptAccepts<From>(stack, index);
        };
        const auto push = [convert](ScriptStack& stack, int index) {
            ScriptPush(stack, convert(ScriptRead<From>(stack, index)));
        };
        m_Class.Conversions.push_back({accepts, push});
        return *this;
    }

    /// Says how handles keep objects of this class and notice their end, wherever a script got them from.
    ClassBinder& Hold(std::function<ScriptHold(T&)> hold) {
        m_Class.Hold = [hold](void* object) { return hold(*static_cast<T*>(object)); };
        return *this;
    }

private:
    ScriptMember& Member(std::string_view name) { return m_Class.AddMember(m_Class.InstanceMembers, name); }
    ScriptMember& StaticMember(std::string_view name) { return m_Class.AddMember(m_Class.StaticMembers, name); }

    template <class Result, class Owner, class... Parameters, bool IsNoexcept>
    static ScriptOverload Wrap(Result (Owner::*method)(Parameters...) noexcept(IsNoexcept)) {
        return ScriptSignature<T&, Parameters...>::Wrap(method);
    }

    template <class Result, class Owner, class... Parameters, bool IsNoexcept>
    static ScriptOverload Wrap(Result (Owner::*method)(Parameters...) const noexcept(IsNoexcept)) {
        return ScriptSignature<const T&, Parameters...>::Wrap(method);
    }

    /// A field is as changeable as the object it lies in.
    template <class Value, class Owner>
        requires(!std::is_function_v<Value>)
    static ScriptOverload Wrap(Value Owner::* field) {
        const auto push = [field](ScriptStack& stack) {
            const T& object = ScriptRead<const T&>(stack, 1);
            if (stack.HandleAt(1)->IsConst) return ScriptPush(stack, object.*field);
            ScriptPush(stack, const_cast<T&>(object).*field);
        };
        return {.ParameterCount = 1, .Invoke = push};
    }

    template <class Function>
        requires(!std::is_member_pointer_v<Function>)
    static ScriptOverload Wrap(Function function) {
        using Deduced = decltype(std::function(function));
        return [&]<class Result, class... Parameters>(Tag<std::function<Result(Parameters...)>>) {
            return ScriptSignature<Parameters...>::Wrap(function);
        }(Tag<Deduced>());
    }

    ScriptClass& m_Class;
    FindClass m_FindClass;
};

}  // namespace tavro
