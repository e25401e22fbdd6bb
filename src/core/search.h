#pragma once

#include <vector>

namespace tavro {

/// The first row whose `field` equals `value`, or null.
template <class Row, class Field, class Value>
const Row* FindBy(const std::vector<Row>& rows, Field Row::* field, const Value& value) {
    for (const Row& row : rows) {
        if (row.*field == value) return &row;
    }
    return nullptr;
}

}  // namespace tavro
