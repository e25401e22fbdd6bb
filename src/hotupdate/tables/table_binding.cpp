#include "hotupdate/tables/table_binding.h"

#include <array>

#include "core/error.h"
#include "core/log.h"

namespace tavro {
namespace {

/// In the order of `TableValue`.
constexpr std::array<std::string_view, std::variant_size_v<TableValue>> ValueKinds = {
    "string", "int", "bool", "double", "DateTime", "LFloat", "long",
};

class TableBinder {
public:
    explicit TableBinder(const std::vector<std::optional<TableClass>>& classes) : m_Classes(classes) {}

    /// Settles what a body is. A list of bodies exists only where something expects it.
    void BindBody(TableNode& body, bool isExpected) const {
        if (body.Shape == TableShape::Record) return BindRecord(body);
        if (body.Tag == FieldType::List) {
            for (TableNode& item : body.Items) BindBody(item, false);
            if (!isExpected) Drop(body);
        } else if (body.Tag == FieldType::SimpleList && !isExpected) {
            RequireSoundCollection(body);
            GetFieldType(body.BType);
        }
    }

private:
    static void Drop(TableNode& node) {
        node.Shape = TableShape::Nothing;
        node.Items.clear();
    }

    void BindRecord(TableNode& record) const {
        const std::optional<TableClass>& type = m_Classes[record.Element];
        for (TableNode& part : record.Items) {
            const std::string* kind = type ? FindKind(*type, part.Name) : nullptr;
            if (part.IsBody) BindBody(part, kind != nullptr);
            kind ? Fit(part, *kind, part.Name) : Drop(part);
        }
        std::erase_if(record.Items, [](const TableNode& part) { return part.Shape == TableShape::Nothing; });
        if (!type) Drop(record);
    }

    static const std::string* FindKind(const TableClass& type, std::string_view member) {
        const auto found = type.Members.find(member);
        return found != type.Members.end() ? &found->second : nullptr;
    }

    void Fit(TableNode& node, std::string_view kind, std::string_view member) const {
        if (!TryFit(node, kind, member)) throw DataError("what the table has for {0} is no {1}", member, kind);
    }

    bool TryFit(TableNode& node, std::string_view kind, std::string_view member) const {
        switch (node.Shape) {
            case TableShape::Nothing: return true;
            case TableShape::Value: return TryFitValue(node.Value, kind);
            case TableShape::Record: return m_Classes[node.Element]->Kind == kind;
            case TableShape::List:
            case TableShape::Dictionary: break;
        }
        const std::string_view suffix = node.Shape == TableShape::List ? ListSuffix : DictionarySuffix;
        if (!kind.ends_with(suffix)) return false;

        RequireSoundCollection(node);
        for (TableNode& item : node.Items) Fit(item, kind.substr(0, kind.size() - suffix.size()), member);
        return true;
    }

    /// An int fits the wider numbers too.
    static bool TryFitValue(TableValue& value, std::string_view kind) {
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            if (kind == "long") {
                value = int64_t{*number};
            } else if (kind == "double") {
                value = static_cast<double>(*number);
            }
        }
        return ValueKinds[value.index()] == kind;
    }

    const std::vector<std::optional<TableClass>>& m_Classes;
};

}  // namespace

std::string_view GetFieldType(FieldType type) {
    switch (type) {
        case FieldType::String:
        case FieldType::Language: return "string";
        case FieldType::Int: return "int";
        case FieldType::Bool: return "bool";
        case FieldType::Double: return "double";
        case FieldType::DateTime: return "DateTime";
        case FieldType::LFloat: return "LFloat";
        case FieldType::Long: return "long";
        case FieldType::Object: return "object";
        case FieldType::SimpleList:
        case FieldType::List: return "object[]";
    }
    Log::Error("DeserializeEasy 遇到不识别的类型: {0}", type);
    return "object";
}

void BindTable(TableNode& root, const std::vector<std::optional<TableClass>>& classes) {
    TableBinder(classes).BindBody(root, false);
}

}  // namespace tavro
