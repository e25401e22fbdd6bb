#include "hotupdate/tables/data_object.h"

#include "core/checked.h"

namespace tavro {
namespace {

const DataObject* Find(const auto& nodes, const auto& key) {
    const auto found = nodes.find(key);
    return found != nodes.end() ? &found->second : nullptr;
}

}  // namespace

DataObject::DataObject(const TableNode& node) {
    RequireSoundCollection(node);
    if (node.Shape == TableShape::Value) m_Value = node.Value;

    for (const TableNode& item : node.Items) {
        if (node.Shape == TableShape::List) {
            m_ListData.emplace_back(item);
        } else if (node.Shape == TableShape::Dictionary) {
            m_DictData.emplace(item.Key, item);
        } else {
            (item.IsBody ? m_ElementData : m_FieldData).insert_or_assign(std::string(item.Name), DataObject(item));
        }
    }
}

const DataObject* DataObject::operator[](int32_t index) const {
    return HasIndex(m_ListData, index) ? &m_ListData[index] : Find(m_DictData, index);
}

const DataObject* DataObject::operator[](std::string_view name) const {
    const DataObject* field = Find(m_FieldData, name);
    return field ? field : Find(m_ElementData, name);
}

std::string DataObject::ToString() const {
    return m_Value ? std::visit([](const auto& value) { return ToText(value); }, *m_Value) : std::string();
}

}  // namespace tavro
