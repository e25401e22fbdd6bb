#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace tavro {

/// Names one entry of an `OrderedList`, for as long as the list lives.
enum class ListTicket : uint64_t { None = 0 };

/// The part of `OrderedList` that does not depend on the type of its items.
class OrderedListBase {
public:
    /// Takes the entry out; the others keep their order. Does nothing when it is already gone.
    void Remove(ListTicket ticket);

    size_t size() const { return m_Entries.size() - m_GapCount; }
    bool empty() const { return size() == 0; }
    /// Changes whenever an item is added or removed, so that what is worked out from the list can tell it is stale.
    uint64_t Version() const { return m_Version; }

protected:
    ListTicket Append(void* item);
    void* ItemAt(size_t index) const;

    /// Removal only leaves a gap; the gaps are closed in one pass when the list is next read.
    void CloseGaps() const;

    void* WalkTo(size_t index, uint64_t versionAtStart) const {
        if (versionAtStart != m_Version) ThrowChangedDuringWalk();
        return m_Entries[index].Item;
    }

    uint64_t m_Version = 0;  ///< Counts the changes.

private:
    struct Entry {
        ListTicket Ticket;
        void* Item;  ///< Null in a gap.
    };

    [[noreturn]] static void ThrowChangedDuringWalk();

    mutable std::vector<Entry> m_Entries;  ///< Tickets ascend.
    mutable size_t m_GapCount = 0;
};

/// Pointers in the order they were added, any of which can be removed without a linear search or a shift.
///
/// The list neither owns nor pins its items. Walking on after it has changed raises an error: walk a `Snapshot` when
/// the loop may add or remove.
template <class T>
class OrderedList : public OrderedListBase {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using reference = T*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const OrderedList& list, size_t index) : m_List(&list), m_Index(index), m_Version(list.m_Version) {}

        T* operator*() const { return static_cast<T*>(m_List->WalkTo(m_Index, m_Version)); }
        Iterator& operator++() {
            ++m_Index;
            return *this;
        }
        Iterator operator++(int32_t) {
            const Iterator before = *this;
            ++m_Index;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_Index == other.m_Index; }

    private:
        const OrderedList* m_List = nullptr;
        size_t m_Index = 0;
        uint64_t m_Version = 0;
    };

    using value_type = T*;

    ListTicket Add(T& item) { return Append(&item); }

    /// Raises an out-of-range error for an index past the end.
    T* operator[](size_t index) const { return static_cast<T*>(ItemAt(index)); }

    Iterator begin() const {
        CloseGaps();
        return Iterator(*this, 0);
    }
    Iterator end() const { return Iterator(*this, size()); }
};

}  // namespace tavro
