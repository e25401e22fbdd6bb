#include "hotupdate/tables/deserialize_easy.h"

#include "core/log.h"
#include "hotupdate/script_assembly.h"
#include "hotupdate/tables/table_binding.h"
#include "platform/script/script_domain.h"

namespace tavro {
namespace {

using TableClasses = std::vector<std::optional<TableClass>>;

std::string ShortClassName(const TemplateElement& element) { return Format("{0}Table", element.Name); }

std::string ClassName(const TableFile& file, size_t element, char nestingMark) {
    const std::string root = ShortClassName(file.Elements[0]);
    return element == 0 ? root : root + nestingMark + ShortClassName(file.Elements[element]);
}

// Into a script's classes.

TableClass DescribeScriptClass(const TemplateElement& element, const ScriptValue& type) {
    using Members = decltype(TableClass::Members);
    return {ShortClassName(element), type.Get<std::optional<Members>>("Members").value_or(Members())};
}

ScriptValue MakeScriptValue(const TableNode& node, const ScriptDomain& domain, const std::vector<ScriptValue>& types) {
    const bool isRecord = node.Shape == TableShape::Record;
    const ScriptValue table = isRecord ? Instantiate(domain, types[node.Element]) : domain.NewTable();
    const auto store = [&](const auto& key, const TableNode& item) {
        if (item.Shape == TableShape::Nothing) return table.Set(key, false);
        if (item.Shape == TableShape::Value) return table.Set(key, item.Value);
        table.Set(key, MakeScriptValue(item, domain, types));
    };

    int32_t position = 0;
    for (const TableNode& item : node.Items) {
        isRecord ? store(item.Name, item) : store(node.Shape == TableShape::List ? ++position : item.Key, item);
    }
    return table;
}

// Into the program's records.

bool IsReference(const Type& type) { return type.Kind == TypeKind::Optional || type.Kind == TypeKind::Shared; }

std::string KindOf(const Type& type) {
    if (IsReference(type)) return KindOf(type.As<ReferenceType>().Target());
    if (type.Kind == TypeKind::List) return KindOf(type.As<ListType>().Element()).append(ListSuffix);
    if (type.Kind == TypeKind::Map && type.As<MapType>().Key().Id == typeid(int32_t)) {
        return KindOf(type.As<MapType>().Value()).append(DictionarySuffix);
    }
    if (type.Id == typeid(std::string)) return "string";
    if (type.Id == typeid(int32_t)) return "int";
    if (type.Id == typeid(bool)) return "bool";
    if (type.Id == typeid(double)) return "double";
    if (type.Id == typeid(int64_t)) return "long";
    return type.Name;
}

TableClass DescribeRecord(const RecordType& type) {
    TableClass described{.Kind = type.Name, .Members = {}};
    for (const Field& field : type.Fields) described.Members.emplace(field.Name, KindOf(field.Type()));
    return described;
}

/// `node` has been fitted to `type`.
void Store(const TableNode& node, const Type& type, void* target) {
    if (node.Shape == TableShape::Nothing) return;
    if (IsReference(type)) {
        const auto& reference = type.As<ReferenceType>();
        return Store(node, reference.Target(), reference.Emplace(target));
    }
    if (node.Shape == TableShape::Value) {
        return std::visit([&](const auto& value) { type.Assign(target, &value); }, node.Value);
    }

    // A member that the file has twice takes the later value, and a default list is replaced.
    type.Assign(target, type.Create().get());
    for (const TableNode& item : node.Items) {
        if (node.Shape == TableShape::Record) {
            const Field& field = *type.As<RecordType>().FindField(item.Name);
            Store(item, field.Type(), field.In(target));
        } else if (node.Shape == TableShape::List) {
            Store(item, type.As<ListType>().Element(), type.As<ListType>().Append(target));
        } else {
            Store(item, type.As<MapType>().Value(), type.As<MapType>().FindOrAdd(target, &item.Key));
        }
    }
}

}  // namespace

ScriptValue DeserializeEasy::ReadBinary(std::string_view bytes) {
    if (!m_HotAssembly) {
        TableFile::ParseTemplate(bytes);
        Log::Error("需要先注册 AppDomain 才能进行解析");
        return {};
    }
    TableFile file = TableFile::Parse(bytes);

    std::vector<ScriptValue> types(file.Elements.size());
    TableClasses classes(file.Elements.size());
    for (size_t element = 0; element < file.Elements.size(); ++element) {
        if (!file.Elements[element].IsClassType) continue;
        const std::string name = ClassName(file, element, '/');
        types[element] = m_HotAssembly->FindType(m_HotNamespace + "." + name);
        if (types[element]) {
            classes[element] = DescribeScriptClass(file.Elements[element], types[element]);
        } else {
            Log::Warning("配置表中的类 {0} 在代码中没有找到！", name);
        }
    }

    BindTable(file.Root, classes);
    if (file.Root.Shape == TableShape::Nothing) return {};
    return MakeScriptValue(file.Root, m_HotAssembly->Domain, types);
}

std::shared_ptr<void> DeserializeEasy::ReadBinary(std::string_view bytes, const Type& rootType) {
    TableFile file = TableFile::Parse(bytes);
    TableClasses classes(file.Elements.size());
    for (size_t element = 0; element < file.Elements.size(); ++element) {
        const auto found = m_MainAssembly.find(m_MainNamespace + "." + ClassName(file, element, '+'));
        if (!file.Elements[element].IsClassType || found == m_MainAssembly.end()) continue;
        if (element == 0 && found->second->Id != rootType.Id) throw DataError("the table is no {0}", rootType.Name);
        classes[element] = DescribeRecord(*found->second);
    }

    BindTable(file.Root, classes);
    if (file.Root.Shape != TableShape::Record) return nullptr;
    const std::shared_ptr<void> root = rootType.Create();
    Store(file.Root, rootType, root.get());
    return root;
}

void DeserializeEasy::SetNamespace(std::string hotNameSpace, std::string mainNamespace) {
    m_HotNamespace = std::move(hotNameSpace);
    m_MainNamespace = std::move(mainNamespace);
}

std::vector<ScriptValue> DeserializeEasy::GetILTypes() {
    return m_HotAssembly ? m_HotAssembly->GetTypes() : std::vector<ScriptValue>();
}

bool DeserializeEasy::IsTheSameTypeWithObj(const ScriptValue& type, const ScriptValue& obj) {
    return type && obj.GetMetatable() == type;
}

}  // namespace tavro
