#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "hotupdate/tables/table_file.h"

namespace tavro {

/// A node of a table that was read without classes: a value, a list, a dictionary, or a record's fields and children.
class DataObject {
public:
    /// Raises a DataError for a negative count or a repeated key.
    explicit DataObject(const TableNode& node);

    /// The list's item at that position, counted from 0, else the dictionary's entry of that key, else null.
    const DataObject* operator[](int32_t index) const;
    /// The field of that name, else the child, else null.
    const DataObject* operator[](std::string_view name) const;
    bool ContainsKey(std::string_view name) const { return (*this)[name] != nullptr; }
    /// Of the list.
    int32_t Count() const { return static_cast<int32_t>(m_ListData.size()); }

    /// Empty without a value.
    std::string ToString() const;

    /// 0 without a value. Raises a DataError for a value of any other type than `T`.
    template <class T>
    T As() const {
        const auto convert = [this]<class Held>(const Held& value) -> T {
            if constexpr (std::is_same_v<Held, T>) return value;
            throw DataError("the value '{0}' is of another type", ToString());
        };
        return m_Value ? std::visit(convert, *m_Value) : T();
    }

private:
    using ByName = std::map<std::string, DataObject, std::less<>>;

    std::optional<TableValue> m_Value;
    std::vector<DataObject> m_ListData;
    std::map<int32_t, DataObject> m_DictData;
    ByName m_FieldData;
    ByName m_ElementData;
};

}  // namespace tavro
