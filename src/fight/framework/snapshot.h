#pragma once

#include <type_traits>
#include <utility>
#include <vector>

namespace tavro {

/// A local vector that borrows its memory from a pool, so that it stops allocating once the fight is warm. Unlike a
/// scratch member it is safe across a trigger: a nested pass borrows another buffer.
template <class T>
class ScratchList : public std::vector<T> {
public:
    ScratchList() {
        auto& pool = Pool();
        if (pool.empty()) return;
        this->swap(pool.back());
        pool.pop_back();
    }
    ScratchList(ScratchList&&) noexcept = default;
    ScratchList& operator=(ScratchList&& other) noexcept {
        this->swap(other);
        return *this;
    }
    ~ScratchList() {
        if (this->capacity() == 0) return;
        this->clear();
        Pool().emplace_back().swap(*this);
    }

    template <class Range>
    void Append(const Range& items) {
        this->insert(this->end(), items.begin(), items.end());
    }

private:
    static std::vector<std::vector<T>>& Pool() {
        thread_local std::vector<std::vector<T>> pool;
        return pool;
    }
};

/// A copy of a list as it is now, for a walk during which the list may change.
template <class Range>
auto Snapshot(const Range& items) {
    ScratchList<std::remove_cvref_t<decltype(*items.begin())>> copy;
    copy.reserve(items.size());
    for (auto&& item : items) copy.push_back(item);
    return copy;
}

}  // namespace tavro
