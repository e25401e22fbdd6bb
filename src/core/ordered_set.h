#pragma once

#include <set>
#include <vector>

namespace tavro {

/// A set that is walked in the order its items were first added.
template <class T>
class OrderedSet {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    /// Returns false when the item is already present.
    bool Add(const T& item) {
        const bool isNew = m_Members.insert(item).second;
        if (isNew) m_Items.push_back(item);
        return isNew;
    }

    /// Takes time in proportion to the set's size.
    bool Remove(const T& item) {
        const auto removed = m_Members.extract(item);
        if (!removed.empty()) std::erase(m_Items, removed.value());
        return !removed.empty();
    }

    void Clear() {
        m_Members.clear();
        m_Items.clear();
    }

    bool Contains(const T& item) const { return m_Members.contains(item); }
    const std::vector<T>& Items() const { return m_Items; }

    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }

private:
    std::vector<T> m_Items;
    std::set<T> m_Members;
};

}  // namespace tavro
