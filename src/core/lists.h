#pragma once

#include <algorithm>
#include <vector>

namespace tavro {

template <class List, class Item>
bool Contains(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// The first row whose `field` equals `value`, or null.
template <class Row, class Field, class Value>
const Row* FindBy(const std::vector<Row>& rows, Field Row::* field, const Value& value) {
    for (const Row& row : rows) {
        if (row.*field == value) return &row;
    }
    return nullptr;
}

/// Removes the first entry equal to `item`, if there is one; the others keep their order.
template <class T, class Item>
void RemoveFirst(std::vector<T>& list, const Item& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

}  // namespace tavro
