#pragma once

#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.h"

namespace tavro {

/// A map that is walked in the order its keys were first added. Adding or removing an entry may move the others.
///
/// `Positions` finds an entry's place from its key. A tree takes time in proportion to the logarithm of the size, even
/// for keys chosen to collide; a hash table is quicker, for keys that no outside input chooses.
template <class Key, class Value, class Positions = std::map<Key, size_t>>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    bool Contains(const Key& key) const { return m_Positions.contains(key); }

    const Value* Find(const Key& key) const {
        const auto found = m_Positions.find(key);
        return found != m_Positions.end() ? &m_Entries[found->second].second : nullptr;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    /// The value of `key`, or an OutOfRangeError in which `what` names the map.
    const Value& At(const Key& key, std::string_view what) const {
        if (const Value* value = Find(key)) return *value;
        throw OutOfRangeError("{0} has no key {1}", what, key);
    }

    Value ValueOr(const Key& key, Value fallback) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    Value& FindOrAdd(const Key& key) {
        const auto [position, isNew] = m_Positions.try_emplace(key, m_Entries.size());
        if (isNew) m_Entries.emplace_back(key, Value());
        return m_Entries[position->second].second;
    }

    /// A key that is already present keeps its place.
    void Set(const Key& key, Value value) { FindOrAdd(key) = std::move(value); }

    /// Returns false, and changes nothing, when the key is already present.
    bool Add(const Key& key, Value value) {
        const bool isNew = m_Positions.try_emplace(key, m_Entries.size()).second;
        if (isNew) m_Entries.emplace_back(key, std::move(value));
        return isNew;
    }

    /// Takes time in proportion to the map's size.
    bool Remove(const Key& key) {
        const auto removed = m_Positions.extract(key);
        if (removed.empty()) return false;
        for (auto& [other, position] : m_Positions) {
            if (position > removed.mapped()) --position;
        }
        m_Entries.erase(m_Entries.begin() + removed.mapped());
        return true;
    }

    void Clear() {
        m_Positions.clear();
        m_Entries.clear();
    }

    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }

    bool operator==(const OrderedMap& other) const { return m_Entries == other.m_Entries; }

private:
    std::vector<value_type> m_Entries;
    Positions m_Positions;
};

}  // namespace tavro
