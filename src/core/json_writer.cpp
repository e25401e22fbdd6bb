#include "core/json_writer.h"

#include <nlohmann/json.hpp>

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

std::string WriteJsonText(ConstObject value, int indent) { return DumpJson(WriteJson(value), indent); }

}  // namespace tavro
