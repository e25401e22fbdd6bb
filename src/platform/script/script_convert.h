/*
 * Conversions between C++ and Lua all go through ScriptConverter<T>, whose specialisations supply
 * Accepts to test a stack slot, Read to take a value out and Push to put one in. ScriptRead and
 * ScriptPush choose the specialisation from the type and let constness and value category decide
 * between reading and writing, or between lending and giving away. ScriptSignature builds an
 * overload from a parameter list: one half tests the arguments, the other reads them, calls the
 * function and pushes its result. The ScriptValue templates use the same converters in the
 * opposite direction, when the program calls into a script.
 */
#pragma once

#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/type_of.h"
#include "platform/script/script_class.h"
#include "platform/script/script_value.h"

// How each C++ type crosses to and from scripts.
//
// Flags, numbers, enumerations and texts are Lua's own. Vectors and maps cross as tables, by copy. A Lua function
// becomes a std::function. Any other class is an object, and a table converts to a record. A parameter refuses nil
// unless it is a std::optional, an OrNil or a ScriptValue. Specialise ScriptConverter for a type that needs something
// else.

namespace tavro {

// A type that has a description gets a key carrying the function that returns it. The function's
// address is stored and not called, so making a key does not build the description. Other types
// are known by their typeid alone.
template <class T>
ClassKey KeyOfClass() {
    if constexpr (DescribedRecord<T> || requires { FamilyOf(Tag<T>{}); }) return {typeid(T), &TypeOf<T>};
    return {typeid(T)};
}

/// Whether a value can be read as a parameter of type T.
template <class T>
bool ScriptAccepts(const ScriptStack& stack, int index) {
    return ScriptConverter<std::remove_cvref_t<T>>::Accepts(stack, index);
}

/// Reads a parameter of type T, which may be a reference to an object.
template <class T>
decltype(auto) ScriptRead(ScriptStack& stack, int index) {
    using Converter = ScriptConverter<std::remove_cvref_t<T>>;
    // A parameter `T&` asks for an object that may be changed, while `const T&` and plain `T` go
    // to Read. The return type is decltype(auto) so that a reference from the converter stays a
    // reference and the callee works on the object itself.
    if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>) {
        return Converter::ReadForWriting(stack, index);
    } else {
        return Converter::Read(stack, index);
    }
}

/// The same, but nil and false give a null pointer or an empty function.
template <class T>
T ScriptReadOrNull(ScriptStack& stack, int index) {
    // The presence of HasNull is what counts; its value is not looked at. For a type without it,
    // such as bool, false is an ordinary value and goes straight to ScriptRead.
    if constexpr (requires { ScriptConverter<T>::HasNull; }) {
        const ScriptKind kind = stack.KindAt(index);
        if (kind == ScriptKind::Nil || (kind == ScriptKind::Bool && !stack.ReadBool(index))) return nullptr;
    }
    return ScriptRead<T>(stack, index);
}

// Decaying lets `T&`, `const T&` and `T&&` share one converter, and turns a literal such as "abc"
// from an array into a const char*. The forwarded value category then picks among the converter's
// Push overloads, so adding or dropping a std::move at a call changes who owns the object.
template <class T>
void ScriptPush(ScriptStack& stack, T&& value) {
    ScriptConverter<std::decay_t<T>>::Push(stack, std::forward<T>(value));
}

// Constness of T travels in the IsConst flag, not in the key, so `T` and `const T` are the same
// class to a script. Leave `owner` empty to lend the object.
template <class T>
void PushNativeObject(ScriptStack& stack, T* object, std::shared_ptr<const void> owner = nullptr) {
    NativeObject native{
        .Class = KeyOfClass<std::remove_const_t<T>>(), .Address = object, .IsConst = std::is_const_v<T>};
    native.Owner = std::move(owner);
    // A pointer to a base may point at a derived object, so the exact class and the address of the
    // complete object are recorded too. The null test is needed because typeid of a dereferenced
    // null pointer throws, whereas dynamic_cast simply yields null.
    if constexpr (std::is_polymorphic_v<T>) {
        if (object) native.ExactClass = typeid(*object);
        native.ExactAddress = dynamic_cast<const void*>(object);
    }
    stack.PushObject(std::move(native));
}

/// An object. A temporary one becomes the script's own; any other is lent (see ScriptStack::Lending).
template <class T>
struct ScriptConverter {
    // This is the fallback for types with no specialisation of their own. A union, for instance,
    // stops here at compile time.
    static_assert(std::is_class_v<T>, "this type cannot cross to a script");

    static bool Accepts(const ScriptStack& stack, int index) { return stack.IsObject(index, KeyOfClass<T>()); }
    static const T& Read(ScriptStack& stack, int index) {
        return *static_cast<const T*>(stack.ReadObject(index, KeyOfClass<T>(), false));
    }
    static T& ReadForWriting(ScriptStack& stack, int index) {
        return *static_cast<T*>(stack.ReadObject(index, KeyOfClass<T>(), true));
    }

    // The first two overloads hand over the address of the caller's object, the second marking it
    // const. The third moves the object to the heap and goes through the shared_ptr converter, so
    // the handle has an owner that keeps it alive.
    static void Push(ScriptStack& stack, T& object) { PushNativeObject(stack, &object); }
    static void Push(ScriptStack& stack, const T& object) { PushNativeObject(stack, &object); }
    static void Push(ScriptStack& stack, T&& object) { ScriptPush(stack, std::make_shared<T>(std::move(object))); }
};

template <class T>
struct ScriptConverter<T*> {
    static constexpr bool HasNull = true;
    static bool Accepts(const ScriptStack& stack, int index) { return ScriptAccepts<T>(stack, index); }
    // Reading through `T&` makes a `T*` parameter demand a writable object, while `const T*`
    // settles for a const one.
    static T* Read(ScriptStack& stack, int index) { return &ScriptRead<T&>(stack, index); }
    static void Push(ScriptStack& stack, T* object) { PushNativeObject(stack, object); }
};

template <class T>
struct ScriptConverter<std::shared_ptr<T>> {
    static constexpr bool HasNull = true;
    static bool Accepts(const ScriptStack& stack, int index) { return ScriptAccepts<T>(stack, index); }
    static std::shared_ptr<T> Read(ScriptStack& stack, int index) {
        const ClassKey key = KeyOfClass<std::remove_const_t<T>>();
        // The cast gives the pointer its type back and shares the existing ownership, so the
        // object lives as long as the C++ side keeps the result.
        return std::static_pointer_cast<T>(stack.ShareObject(index, key, !std::is_const_v<T>));
    }
    static void Push(ScriptStack& stack, const std::shared_ptr<T>& object) {
        PushNativeObject(stack, object.get(), object);
    }
};

template <>
struct ScriptConverter<std::nullptr_t> {
    static void Push(ScriptStack& stack, std::nullptr_t) { stack.PushNil(); }
};

// bool also satisfies std::integral, but a full specialisation is preferred to the constrained one
// below, so flags do not turn into integers.
template <>
struct ScriptConverter<bool> {
    static bool Accepts(const ScriptStack& stack, int index) { return stack.KindAt(index) == ScriptKind::Bool; }
    static bool Read(ScriptStack& stack, int index) { return stack.ReadBool(index); }
    static void Push(ScriptStack& stack, bool value) { stack.PushBool(value); }
};

/// An unsigned 64-bit integer crosses as the signed one with the same bits.
template <std::integral T>
struct ScriptConverter<T> {
    using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == sizeof(int64_t), int64_t, T>>;

    static bool Accepts(const ScriptStack& stack, int index) { return stack.KindAt(index) == ScriptKind::Integer; }
    static T Read(ScriptStack& stack, int index) {
        // Narrow types pass their own range, so a uint8_t is read with the limits 0 and 255.
        // Eight-byte types use the limits of int64_t: for a uint64_t, -1 lies within them and
        // becomes 18446744073709551615, which Push turns back into -1.
        return static_cast<T>(stack.ReadInteger(index, Limits::min(), Limits::max()));
    }
    static void Push(ScriptStack& stack, T value) { stack.PushInteger(static_cast<int64_t>(value)); }
};

template <class T>
    requires std::is_enum_v<T>
struct ScriptConverter<T> {
    using Integer = std::underlying_type_t<T>;

    static bool Accepts(const ScriptStack& stack, int index) { return ScriptAccepts<Integer>(stack, index); }
    // Going through the underlying type gives the read that type's limits.
    static T Read(ScriptStack& stack, int index) { return static_cast<T>(ScriptRead<Integer>(stack, index)); }
    static void Push(ScriptStack& stack, T value) { stack.PushInteger(static_cast<Integer>(value)); }
};

template <std::floating_point T>
struct ScriptConverter<T> {
    static bool Accepts(const ScriptStack& stack, int index) {
        // Integers are let in as well, so a script may write 2 for 2.0. In a member with both an
        // integer and a floating-point form, 2 therefore fits both, and the one bound first is
        // called.
        return stack.KindAt(index) == ScriptKind::Number || stack.KindAt(index) == ScriptKind::Integer;
    }
    static T Read(ScriptStack& stack, int index) { return static_cast<T>(stack.ReadNumber(index)); }
    static void Push(ScriptStack& stack, T value) { stack.PushNumber(value); }
};

template <class Text>
struct ScriptTextConverter {
    static bool Accepts(const ScriptStack& stack, int index) { return stack.KindAt(index) == ScriptKind::String; }
    // A std::string takes a copy of the characters. A std::string_view does not own them, so it
    // must not be kept beyond the call it was read for.
    static Text Read(ScriptStack& stack, int index) { return Text(stack.ReadString(index)); }
    static void Push(ScriptStack& stack, std::string_view text) { stack.PushString(text); }
};
template <>
struct ScriptConverter<std::string> : ScriptTextConverter<std::string> {};
template <>
struct ScriptConverter<std::string_view> : ScriptTextConverter<std::string_view> {};
template <>
struct ScriptConverter<const char*> : ScriptTextConverter<std::string> {};

template <>
struct ScriptConverter<ScriptValue> {
    // Since every argument fits, nil included, an overload with such a parameter hides later ones
    // that differ from it in that place alone.
    static bool Accepts(const ScriptStack&, int) { return true; }
    static ScriptValue Read(ScriptStack& stack, int index) { return stack.ReadValue(index); }
    static void Push(ScriptStack& stack, const ScriptValue& value) { stack.PushValue(value); }
};

/// A class's table, passed as a type token to what is generic in C++.
template <>
struct ScriptConverter<ScriptClass> {
    static bool Accepts(const ScriptStack& stack, int index) { return stack.ClassAt(index); }
    static const ScriptClass& Read(ScriptStack& stack, int index) {
        // Read has to check for itself, because a member with a single overload is invoked without
        // asking Accepts first, and ClassAt would then be dereferenced as null.
        if (!Accepts(stack, index)) stack.Refuse(index, "a class");
        return *stack.ClassAt(index);
    }
};

template <class T>
struct ScriptConverter<std::optional<T>> {
    static bool Accepts(const ScriptStack& stack, int index) {
        return stack.KindAt(index) == ScriptKind::Nil || ScriptAccepts<T>(stack, index);
    }
    static std::optional<T> Read(ScriptStack& stack, int index) {
        // Nil alone means empty here. False is still handed to T, so a std::optional<bool> tells
        // false from nothing.
        if (stack.KindAt(index) == ScriptKind::Nil) return std::nullopt;
        return ScriptRead<T>(stack, index);
    }
    static void Push(ScriptStack& stack, std::optional<T> value) {
        // The optional is taken by value so that its content can be moved out. An object then
        // becomes the script's own instead of being lent from a local that is about to end.
        value ? ScriptPush(stack, std::move(*value)) : stack.PushNil();
    }
};

/// A parameter that takes nil, or no argument, for a null pointer or an empty function.
template <class T>
struct OrNil {
    T Value;
};

template <class T>
struct ScriptConverter<OrNil<T>> {
    static bool Accepts(const ScriptStack& stack, int index) { return ScriptAccepts<std::optional<T>>(stack, index); }
    // A lone overload is read without consulting Accepts, so there false gives null as well as
    // nil.
    static OrNil<T> Read(ScriptStack& stack, int index) { return {ScriptReadOrNull<T>(stack, index)}; }
};

/// Only as a result: whichever alternative is held.
template <class... Alternatives>
struct ScriptConverter<std::variant<Alternatives...>> {
    static void Push(ScriptStack& stack, std::variant<Alternatives...> value) {
        // Moving the held alternative gives an object away; pushed as an lvalue it would be lent
        // from `value`, which dies on return.
        std::visit([&](auto& held) { ScriptPush(stack, std::move(held)); }, value);
    }
};

template <class T>
struct ScriptConverter<std::vector<T>> {
    static bool Accepts(const ScriptStack& stack, int index) {
        // The items are not examined, so overloads taking vectors of different element types both
        // accept any table, and the first one bound is chosen.
        return stack.KindAt(index) == ScriptKind::Table || stack.IsObject(index, {typeid(std::vector<T>)});
    }
    static std::vector<T> Read(ScriptStack& stack, int index) {
        std::vector<T> items;
        stack.ForEachItem(index, [&](int item) { items.push_back(ScriptRead<T>(stack, item)); });
        return items;
    }
    static void Push(ScriptStack& stack, std::vector<T> items) {
        stack.PushTable();
        for (size_t i = 0; i < items.size(); ++i) {
            // Lua lists start at 1, so {5, 7} becomes t[1] = 5 and t[2] = 7. The key goes on
            // before the value, which is the order StoreEntry relies on.
            ScriptPush(stack, i + 1);
            // Building a T makes a temporary, so objects pass to the script rather than being lent
            // from `items`. It also turns the proxy element of a std::vector<bool> into a real
            // bool.
            ScriptPush(stack, T(std::move(items[i])));
            stack.StoreEntry();
        }
    }
};

template <class Map>
struct ScriptMapConverter {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    static bool Accepts(const ScriptStack& stack, int index) {
        return stack.KindAt(index) == ScriptKind::Table || stack.IsObject(index, {typeid(Map)});
    }
    static Map Read(ScriptStack& stack, int index) {
        // A handle to a C++ map of this very type is copied whole, without going through a table.
        if (stack.HandleAt(index)) return *static_cast<const Map*>(stack.ReadObject(index, {typeid(Map)}, false));
        Map map;
        stack.ForEachEntry(index, [&](int key, int value) {
            // Clear is not called; its existence merely tells OrderedMap, which is filled with
            // Set, from std::map, which is filled with emplace.
            if constexpr (requires { map.Clear(); }) {
                map.Set(ScriptRead<Key>(stack, key), ScriptRead<Value>(stack, value));
            } else {
                map.emplace(ScriptRead<Key>(stack, key), ScriptRead<Value>(stack, value));
            }
        });
        return map;
    }
    static void Push(ScriptStack& stack, const Map& map) {
        stack.PushTable();
        for (const auto& [key, value] : map) {
            ScriptPush(stack, key);
            // The loop sees values as const, and pushing one directly would lend an address inside
            // the map. The copy belongs to the script.
            ScriptPush(stack, Value(value));
            stack.StoreEntry();
        }
    }
};
template <class Key, class Value, class Positions>
struct ScriptConverter<OrderedMap<Key, Value, Positions>> : ScriptMapConverter<OrderedMap<Key, Value, Positions>> {};
template <class Key, class Value, class Less>
struct ScriptConverter<std::map<Key, Value, Less>> : ScriptMapConverter<std::map<Key, Value, Less>> {};

/// A C++ function with these parameters, as scripts call it.
template <class... Parameters>
struct ScriptSignature {
    using Indices = std::index_sequence_for<Parameters...>;

    // The function is copied into the overload, so it must be copyable and need not outlive this
    // call. The parameter count is the number of stack slots the call will be given.
    static ScriptOverload Wrap(auto function) {
        return {sizeof...(Parameters), [](const ScriptStack& stack) { return Accepts(stack, Indices()); },
                [function](ScriptStack& stack) { Invoke(function, stack, Indices()); }};
    }

private:
    template <size_t... Index>
    static bool Accepts([[maybe_unused]] const ScriptStack& stack, std::index_sequence<Index...>) {
        // Pack indices start at 0 and Lua arguments at 1. With no parameters the fold is true.
        return (ScriptAccepts<Parameters>(stack, Index + 1) && ...);
    }

    template <size_t... Index>
    static void Invoke(const auto& function, [[maybe_unused]] ScriptStack& stack, std::index_sequence<Index...>) {
        // A void function pushes nothing, which the caller counts as no results.
        if constexpr (std::is_void_v<std::invoke_result_t<decltype(function), Parameters...>>) {
            std::invoke(function, ScriptRead<Parameters>(stack, Index + 1)...);
        } else {
            // C++ does not fix the order in which the arguments are read, so each read names its
            // own slot. The result keeps its value category: a returned `T&` is lent, while a
            // returned `T` is given to the script.
            ScriptPush(stack, std::invoke(function, ScriptRead<Parameters>(stack, Index + 1)...));
        }
    }
};

/// Pushes a function that Lua can call.
void PushScriptFunction(ScriptStack& stack, ScriptOverload function);

template <class Result, class... Parameters>
struct ScriptConverter<std::function<Result(Parameters...)>> {
    using Function = std::function<Result(Parameters...)>;

    static constexpr bool HasNull = true;
    static bool Accepts(const ScriptStack& stack, int index) { return stack.KindAt(index) == ScriptKind::Function; }
    static Function Read(ScriptStack& stack, int index) {
        if (!Accepts(stack, index)) stack.Refuse(index, "a function");
        // The closure holds the Lua function as a ScriptValue for as long as the std::function
        // exists. Parameters taken by value are forwarded as temporaries and become the script's;
        // references are lent.
        return [function = stack.ReadValue(index)](Parameters... arguments) {
            return function.Call<Result>(std::forward<Parameters>(arguments)...);
        };
    }
    static void Push(ScriptStack& stack, const Function& function) {
        // An empty function crosses as nil, which ScriptReadOrNull turns back into an empty one.
        function ? PushScriptFunction(stack, ScriptSignature<Parameters...>::Wrap(function)) : stack.PushNil();
    }
};

// The templates of ScriptValue.

template <class Result>
Result ScriptValue::Evaluate(const auto& body) const {
    // `body` must leave its result on top, where it is read before With ends. Result has to be
    // default constructible and assignable, since it is filled in from inside the lambda.
    if constexpr (std::is_void_v<Result>) {
        With(body);
    } else {
        Result result{};
        With([&](ScriptStack& stack) {
            body(stack);
            result = ScriptReadOrNull<Result>(stack, stack.Size());
        });
        return result;
    }
}

template <class T>
T ScriptValue::As() const {
    constexpr bool takesNil = requires { ScriptConverter<T>::HasNull; } || requires(T value) { value.has_value(); };
    // Nil is refused up front for types with no way to express it: on nil, As<int>() throws, while
    // As<std::optional<int>>() gives an empty optional and a pointer type gives null.
    if (!takesNil && !std::same_as<T, ScriptValue> && !*this) throw ScriptError("expected a value, got nil");
    return Evaluate<T>([](ScriptStack&) {});
}

template <class T>
bool ScriptValue::Is() const {
    // With starts the stack with this value at 1. The answer is pushed above it and read back as
    // the result; nothing is converted, so Is<double>() is true for the integer 3.
    return Evaluate<bool>([](ScriptStack& stack) { stack.PushBool(ScriptAccepts<T>(stack, 1)); });
}

template <class T>
T ScriptValue::Get(const auto& key) const {
    return Evaluate<T>([&](ScriptStack& stack) {
        ScriptPush(stack, key);
        GetOnStack(stack);
    });
}

void ScriptValue::Set(const auto& key, const auto& value) const {
    With([&](ScriptStack& stack) {
        ScriptPush(stack, key);
        // The decayed copy is a temporary, so a stored object belongs to the script and does not
        // depend on the caller's variable.
        ScriptPush(stack, std::decay_t<decltype(value)>(value));
        SetOnStack(stack);
    });
}

template <class Result>
Result ScriptValue::Call(auto&&... arguments) const {
    // The comma fold pushes the arguments from left to right above the function. An object passed
    // as an lvalue is lent for the call; a temporary is handed over.
    return Evaluate<Result>([&](ScriptStack& stack) {
        (ScriptPush(stack, std::forward<decltype(arguments)>(arguments)), ...);
        CallOnStack(stack);
    });
}

}  // namespace tavro
