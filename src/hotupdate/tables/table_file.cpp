#include "hotupdate/tables/table_file.h"

#include <bit>
#include <set>

#include "core/byte_reader.h"
#include "core/error.h"
#include "core/log.h"

namespace tavro {
namespace {

constexpr uint8_t ArrayFlag = 1;
constexpr uint8_t IdListFlag = 2;
constexpr uint8_t IdDictFlag = 4;

class TableParser {
public:
    explicit TableParser(std::string_view bytes) : m_Reader(bytes, "the table") {}

    TableFile Parse(bool withBody) {
        m_Elements.resize(m_Reader.Take<uint8_t>());
        for (TemplateElement& element : m_Elements) ReadElement(element);
        TableNode root = withBody ? ReadBody(0, 1) : TableNode();
        return {std::move(m_Elements), std::move(root)};
    }

private:
    void ReadElement(TemplateElement& element) {
        element.IsClassType = m_Reader.Take<uint8_t>() != 0;
        element.Name = m_Reader.TakeText();
        element.Fields.resize(m_Reader.Take<uint8_t>());
        for (TemplateField& field : element.Fields) {
            field.Name = m_Reader.TakeText();
            field.BType = ReadType();
            const auto flags = m_Reader.Take<uint8_t>();
            field.IsArray = flags & ArrayFlag;
            field.IsIDList = flags & IdListFlag;
            field.IsIDDict = flags & IdDictFlag;
        }
    }

    TableNode ReadBody(size_t element, int depth) {
        if (element >= m_Elements.size()) throw DataError("the table has no element {0}", element);
        if (depth > TableFile::MaxDepth) throw DataError("the table nests deeper than {0}", TableFile::MaxDepth);

        const FieldType tag = ReadType();
        TableNode body;
        if (tag == FieldType::Object) {
            body = ReadRecord(m_Elements[element], depth);
        } else if (tag == FieldType::List) {
            body = ReadCollection(TableShape::List, [&] { return ReadBody(element, depth + 1); });
        } else if (tag == FieldType::SimpleList) {
            body = ReadArray(ReadType());
        }
        body.IsBody = true;
        body.Tag = tag;
        body.Element = element;
        return body;
    }

    TableNode ReadRecord(const TemplateElement& element, int depth) {
        const auto fieldCount = m_Reader.Take<int16_t>();
        const auto childCount = m_Reader.Take<int16_t>();
        TableNode record{.Shape = TableShape::Record};
        for (int i = 0; i < fieldCount; ++i) {
            const size_t index = m_Reader.Take<uint8_t>();
            if (index >= element.Fields.size()) throw DataError("{0} has no field {1}", element.Name, index);
            record.Items.emplace_back(ReadField(element.Fields[index])).Name = element.Fields[index].Name;
        }
        for (int i = 0; i < childCount; ++i) {
            const size_t index = m_Reader.Take<uint8_t>();
            TableNode& child = record.Items.emplace_back(ReadBody(index, depth + 1));
            child.Name = m_Elements[index].Name;
        }
        return record;
    }

    TableNode ReadField(const TemplateField& field) {
        const auto readItem = [&] { return field.IsArray ? ReadArray(field.BType) : ReadValueNode(field.BType); };
        if (field.IsIDList) return ReadCollection(TableShape::List, readItem);
        if (!field.IsIDDict) return readItem();

        return ReadCollection(TableShape::Dictionary, [&] {
            const auto key = m_Reader.Take<int32_t>();
            TableNode entry = readItem();
            entry.Key = key;
            return entry;
        });
    }

    TableNode ReadArray(FieldType type) {
        TableNode array = ReadCollection(TableShape::List, [&] { return ReadValueNode(type); });
        array.BType = type;
        return array;
    }

    TableNode ReadCollection(TableShape shape, const std::function<TableNode()>& readItem) {
        const auto count = m_Reader.Take<int16_t>();
        TableNode collection{.Shape = shape, .HasNegativeCount = count < 0};
        for (int i = 0; i < count; ++i) collection.Items.push_back(readItem());
        return collection;
    }

    TableNode ReadValueNode(FieldType type) { return {.Shape = TableShape::Value, .Value = ReadValue(type)}; }

    TableValue ReadValue(FieldType type) {
        switch (type) {
            case FieldType::String:
            case FieldType::Language: return std::string(m_Reader.TakeText());
            case FieldType::Int: return m_Reader.Take<int32_t>();
            case FieldType::Bool: return m_Reader.Take<uint8_t>() != 0;
            case FieldType::Double: return std::bit_cast<double>(m_Reader.Take<int64_t>());
            case FieldType::DateTime: return ReadDate();
            case FieldType::LFloat: return LFloat::Raw(m_Reader.Take<int64_t>());
            case FieldType::Long: return m_Reader.Take<int64_t>();
            default: Log::Error("DeserializeEasy 中解析错误！ 没有这个类型！"); return std::string(m_Reader.TakeText());
        }
    }

    DateTime ReadDate() {
        const std::optional<DateTime> date = DateTime::Parse(m_Reader.TakeText());
        if (!date) Log::Error("DeserializeEasy 中 DateTime 解析错误！");
        return date.value_or(DateTime());
    }

    FieldType ReadType() { return static_cast<FieldType>(m_Reader.Take<uint8_t>()); }

    ByteReader m_Reader;
    std::vector<TemplateElement> m_Elements;
};

}  // namespace

TableFile TableFile::Parse(std::string_view bytes) { return TableParser(bytes).Parse(true); }

TableFile TableFile::ParseTemplate(std::string_view bytes) { return TableParser(bytes).Parse(false); }

void RequireSoundCollection(const TableNode& collection) {
    if (collection.HasNegativeCount) throw DataError("a collection of the table has a negative count");
    if (collection.Shape != TableShape::Dictionary) return;

    std::set<int32_t> keys;
    for (const TableNode& entry : collection.Items) {
        if (!keys.insert(entry.Key).second) throw DataError("a dictionary of the table repeats the key {0}", entry.Key);
    }
}

}  // namespace tavro
