#include "core/json_writer.h"

#include <nlohmann/json.hpp>

#include "core/text.h"

namespace tavro {
namespace {

Json WriteInteger(const IntegerType& type, const void* integer) {
    const int64_t value = type.Get(integer);
    return type.IsSigned ? Json(value) : Json(static_cast<uint64_t>(value));
}

Json WriteRecord(const RecordType& declared, const void* address) {
    if (declared.IsWrapper) return WriteJson({&declared.Fields[0].Type(), declared.Fields[0].In(address)});

    const ConstObject record = declared.MostDerived(address);
    Json json = Json::object();
    if (declared.IsAbstract()) json["$type"] = record.Type->Name;
    for (const Field& field : record.Type->As<RecordType>().Fields) {
        json[field.Name] = WriteJson({&field.Type(), field.In(record.Address)});
    }
    return json;
}

Json WriteList(const ListType& type, const void* list) {
    Json json = Json::array();
    for (size_t i = 0; i < type.Size(list); ++i) json.push_back(WriteJson({&type.Element(), type.At(list, i)}));
    return json;
}

Json WriteMap(const MapType& type, const void* map) {
    Json json = Json::object();
    for (size_t i = 0; i < type.Size(map); ++i) {
        const MapType::Entry entry = type.At(map, i);
        const Json key = WriteJson({&type.Key(), entry.Key});
        json[key.is_string() ? key.get<std::string>() : key.dump()] = WriteJson({&type.Value(), entry.Value});
    }
    return json;
}

Json WriteReference(const ReferenceType& type, const void* reference) {
    const void* held = type.Get(reference);
    return held ? WriteJson({&type.Target(), held}) : Json(nullptr);
}

/// Writes the text that DumpJson makes of WriteJson's document, without the document: scalars go through the document's
/// own writer, so that numbers and escapes come out alike.
class TextWriter {
public:
    explicit TextWriter(const std::function<void(std::string_view)>& write) : m_Write(write) {}

    void Value(ConstObject value) {
        const Type& type = *value.Type;
        switch (type.Kind) {
            case TypeKind::Bool: return Put(value.As<bool>() ? "true" : "false");
            case TypeKind::String: return Scalar(value.As<std::string>());
            case TypeKind::Float: return Scalar(value.As<float>());
            case TypeKind::Double: return Scalar(value.As<double>());
            case TypeKind::Integer:
            case TypeKind::Enum: return Integer(type.As<IntegerType>(), value.Address);
            case TypeKind::Record: return Record(type.As<RecordType>(), value.Address);
            case TypeKind::List: return List(type.As<ListType>(), value.Address);
            case TypeKind::Map: return Map(type.As<MapType>(), value.Address);
            case TypeKind::Optional:
            case TypeKind::Shared: return Reference(type.As<ReferenceType>(), value.Address);
        }
        Put("null");
    }

    /// Hands over what is left.
    void Flush() {
        if (!m_Buffer.empty()) m_Write(m_Buffer);
        m_Buffer.clear();
    }

private:
    static constexpr size_t PieceBytes = 64 << 10;

    void Put(std::string_view text) {
        m_Buffer.append(text);
        if (m_Buffer.size() >= PieceBytes) Flush();
    }

    void Scalar(const Json& json) { Put(DumpJson(json)); }

    void Integer(const IntegerType& type, const void* integer) {
        const int64_t value = type.Get(integer);
        Put(type.IsSigned ? Format("{0}", value) : Format("{0}", static_cast<uint64_t>(value)));
    }

    void Key(std::string_view key, bool isFirst) {
        if (!isFirst) Put(",");
        Scalar(std::string(key));
        Put(":");
    }

    void Record(const RecordType& declared, const void* address) {
        if (declared.IsWrapper) return Value({&declared.Fields[0].Type(), declared.Fields[0].In(address)});

        const ConstObject record = declared.MostDerived(address);
        Put("{");
        bool isFirst = true;
        if (declared.IsAbstract()) {
            Key("$type", isFirst);
            Scalar(record.Type->Name);
            isFirst = false;
        }
        for (const Field& field : record.Type->As<RecordType>().Fields) {
            Key(field.Name, std::exchange(isFirst, false));
            Value({&field.Type(), field.In(record.Address)});
        }
        Put("}");
    }

    void List(const ListType& type, const void* list) {
        Put("[");
        for (size_t i = 0; i < type.Size(list); ++i) {
            if (i) Put(",");
            Value({&type.Element(), type.At(list, i)});
        }
        Put("]");
    }

    /// A key is written as the document would take it: a text as itself, any other value as its JSON.
    void Map(const MapType& type, const void* map) {
        Put("{");
        for (size_t i = 0; i < type.Size(map); ++i) {
            const MapType::Entry entry = type.At(map, i);
            const Json key = WriteJson({&type.Key(), entry.Key});
            Key(key.is_string() ? key.get<std::string>() : key.dump(), i == 0);
            Value({&type.Value(), entry.Value});
        }
        Put("}");
    }

    void Reference(const ReferenceType& type, const void* reference) {
        const void* held = type.Get(reference);
        if (!held) return Put("null");
        Value({&type.Target(), held});
    }

    const std::function<void(std::string_view)>& m_Write;
    std::string m_Buffer;
};

}  // namespace

Json WriteJson(ConstObject value) {
    const Type& type = *value.Type;
    switch (type.Kind) {
        case TypeKind::Bool: return value.As<bool>();
        case TypeKind::String: return value.As<std::string>();
        case TypeKind::Float: return value.As<float>();
        case TypeKind::Double: return value.As<double>();
        case TypeKind::Integer:
        case TypeKind::Enum: return WriteInteger(type.As<IntegerType>(), value.Address);
        case TypeKind::Record: return WriteRecord(type.As<RecordType>(), value.Address);
        case TypeKind::List: return WriteList(type.As<ListType>(), value.Address);
        case TypeKind::Map: return WriteMap(type.As<MapType>(), value.Address);
        case TypeKind::Optional:
        case TypeKind::Shared: return WriteReference(type.As<ReferenceType>(), value.Address);
    }
    return nullptr;
}

std::string WriteJsonText(ConstObject value, int indent) {
    if (indent >= 0) return DumpJson(WriteJson(value), indent);
    std::string text;
    WriteJsonText(value, [&](std::string_view piece) { text.append(piece); });
    return text;
}

void WriteJsonText(ConstObject value, const std::function<void(std::string_view)>& write) {
    TextWriter writer(write);
    writer.Value(value);
    writer.Flush();
}

}  // namespace tavro
