/*
 * Appends entries under rising tickets and removes them by binary search, leaving gaps for a later
 * pass to close, while one version counter both supplies the tickets and exposes changes to walks.
 */
#include "fight/framework/ordered_list.h"

#include <algorithm>

#include "core/error.h"

namespace tavro {

ListTicket OrderedListBase::Append(void* item) {
    // A list that nobody reads must not grow by its gaps.
    if (m_GapCount > size()) CloseGaps();

    // Removals advance the counter too, so tickets ascend with jumps, and none equals None.
    const auto ticket = static_cast<ListTicket>(++m_Version);
    m_Entries.push_back({ticket, item});
    return ticket;
}

void OrderedListBase::Remove(ListTicket ticket) {
    const auto entry = std::ranges::lower_bound(m_Entries, ticket, {}, &Entry::Ticket);
    if (entry == m_Entries.end() || entry->Ticket != ticket || !entry->Item) return;

    // The ticket stays in the gap, keeping the entries sorted for the search.
    entry->Item = nullptr;
    ++m_GapCount;
    ++m_Version;
}

void* OrderedListBase::ItemAt(size_t index) const {
    if (index >= size()) throw OutOfRangeError("index {0} is outside a list of {1}", index, size());
    CloseGaps();
    return m_Entries[index].Item;
}

void OrderedListBase::CloseGaps() const {
    if (m_GapCount == 0) return;
    std::erase_if(m_Entries, [](const Entry& entry) { return entry.Item == nullptr; });
    m_GapCount = 0;
}

void OrderedListBase::ThrowChangedDuringWalk() {
    throw InvalidOperationError("a list of the fight changed while it was being walked");
}

}  // namespace tavro
