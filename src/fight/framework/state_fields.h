#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "math/hash_terms.h"

namespace tavro {

/// A term times the prime at the running index, which then advances.
inline int32_t WeighTerm(int32_t term, int32_t& idx) { return term * PrimerLUT::GetPrimer(idx++); }

/// A class's name as the state dumps give it.
std::string QualifiedName(std::string_view className);

/// An object with a hash and a dump of its own.
template <class T>
concept NestedState = requires(const T& object, int32_t& idx) { object.GetHash(idx); };

/// Takes an object's fields, in order, and either hashes or dumps them. An object lists them once for both:
///
///     void CMover::ListState(StateFields& fields) const {
///         fields.Add("CanMove", CanMove);
///         fields.Add("m_Speed", m_Speed);
///     }
///
/// Peers compare the hashes and people compare the dumps, so neither the order nor the labels may change.
class StateFields {
public:
    /// Hashes, advancing `idx` once per term.
    explicit StateFields(int32_t& idx) : m_Idx(&idx) {}
    /// Dumps into `text`, one line per field.
    StateFields(std::string& text, std::string_view prefix) : m_Text(&text), m_Prefix(prefix) {}

    /// A number, flag, text, optional text, vector or enumerator.
    template <class T>
    void Add(std::string_view label, const T& value) {
        if (m_Text) return WriteLine(label, TextOf(value));
        AddTerm(TermOf(value));
    }

    template <NestedState T>
    void Add(std::string_view label, const T& object) {
        if (!m_Text) return AddTerm(object.GetHash(*m_Idx));
        WriteLine(label, {});
        object.DumpStr(*m_Text, NestedPrefix());
    }

    /// Integers, objects or pointers to objects. An integer 0 is dumped, but takes no place in the hash.
    template <class List>
    void AddList(std::string_view name, const List& list) {
        if (m_Text) return BackUpUtil::DumpList(name, list, *m_Text, m_Prefix);
        for (const auto& item : list) AddItem(item);
    }

    /// An object that is only pointed at: hashed whole, but dumped as the name of its class. May be null.
    template <NestedState T>
    void AddLink(std::string_view label, const T* object, std::string_view className) {
        if (m_Text) return WriteLine(label, object ? QualifiedName(className) : std::string());
        AddTerm(object ? object->GetHash(*m_Idx) : 0);
    }

    /// 1 plus the weighted terms so far.
    int32_t Hash() const { return m_Hash; }

private:
    template <class T>
    static int32_t TermOf(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return ToInt(value);
        } else {
            return HashCodeExtension::GetHash(value);
        }
    }

    template <class T>
    static std::string TextOf(const T& value) {
        return ToText(value);
    }
    static std::string TextOf(const std::optional<std::string>& text) { return text.value_or(""); }

    template <class T>
    void AddItem(const T& item) {
        if constexpr (std::is_integral_v<T>) {
            if (item != 0) AddTerm(item);
        } else if constexpr (NestedState<T>) {
            AddTerm(item.GetHash(*m_Idx));
        } else {
            AddTerm(item->GetHash(*m_Idx));
        }
    }

    void AddTerm(int32_t term) { m_Hash += WeighTerm(term, *m_Idx); }
    void WriteLine(std::string_view label, std::string_view value);
    std::string NestedPrefix() const;

    int32_t* m_Idx = nullptr;
    int32_t m_Hash = 1;
    std::string* m_Text = nullptr;
    std::string_view m_Prefix;
};

/// The hash of an object that has a `ListState`.
template <class T>
int32_t HashState(const T& object, int32_t& idx) {
    StateFields fields(idx);
    object.ListState(fields);
    return fields.Hash();
}

/// The dump of an object that has a `ListState`.
template <class T>
void DumpState(const T& object, std::string& text, std::string_view prefix) {
    StateFields fields(text, prefix);
    object.ListState(fields);
}

/// Gives `Self`, which has a `ListState`, its `GetHash` and `DumpStr`.
template <class Self>
class HashedState {
public:
    int32_t GetHash(int32_t& idx) const { return HashState(static_cast<const Self&>(*this), idx); }
    void DumpStr(std::string& text, std::string_view prefix) const {
        DumpState(static_cast<const Self&>(*this), text, prefix);
    }
};

}  // namespace tavro
