/*
 * Keeps one registry that maps each record type to its base and its annotations, and answers
 * searches by filtering it. Registering a record walks its fields and its family's kinds, and
 * files every record reached on the way. The first search copies the registered types into a fixed
 * list, which the type searches then narrow, while bases and annotations are still looked up in
 * the registry.
 */
#include "core/reflection_utility.h"

#include "core/lists.h"

namespace tavro {
namespace {

struct Registration {
    const Type* Base = nullptr;
    TypeAnnotations Annotations;
};

// Built on first use, so a static initializer elsewhere can register before this file's own
// statics exist.
OrderedMap<const Type*, Registration>& Registry() {
    static OrderedMap<const Type*, Registration> registry;
    return registry;
}

// An unregistered type gets a shared blank entry: no base, no annotations. Don't keep the
// reference across a registration, which may move the entries.
const Registration& RegistrationOf(const Type& type) {
    static const Registration none;
    const Registration* registration = Registry().Find(&type);
    return registration ? *registration : none;
}

void AddRecordsIn(const Type& type) {
    switch (type.Kind) {
        case TypeKind::List: return AddRecordsIn(type.As<ListType>().Element());
        case TypeKind::Map: return AddRecordsIn(type.As<MapType>().Value());
        case TypeKind::Optional:
        case TypeKind::Shared: return AddRecordsIn(type.As<ReferenceType>().Target());
        case TypeKind::Record: break;
        default: return;
    }
    // Filing the record before its fields are walked ends the recursion for records that hold
    // themselves, directly or in a circle.
    if (!Registry().Add(&type, {})) return;

    for (const Field& field : type.As<RecordType>().Fields) AddRecordsIn(field.Type());
    for (const RecordKind& kind : type.As<RecordType>().Kinds) {
        AddRecordsIn(*kind.Type);
        Registry().FindOrAdd(kind.Type).Base = &type;
    }
}

// With `inherit`, climbs the bases until one carries the attribute or none is left.
bool Carries(const Type& type, std::type_index attribute, bool inherit) {
    const auto& [base, annotations] = RegistrationOf(type);
    return Contains(annotations.Attributes, attribute) || (inherit && base && Carries(*base, attribute, inherit));
}

// Strict: a type does not derive from itself.
bool DerivesFrom(const Type& type, std::type_index ancestor) {
    const Type* base = RegistrationOf(type).Base;
    return base && (base->Id == ancestor || DerivesFrom(*base, ancestor));
}

bool IsAssignableTo(const Type& type, std::type_index target) {
    const auto& [base, annotations] = RegistrationOf(type);
    return type.Id == target || Contains(annotations.Interfaces, target) || (base && IsAssignableTo(*base, target));
}

ReflectionUtility::Types Where(ReflectionUtility::Types types, auto matches) {
    std::erase_if(types, [&](const RecordType* type) { return !matches(*type); });
    return types;
}

}  // namespace

void ReflectionUtility::Register(const RecordType& type, TypeAnnotations annotations) {
    AddRecordsIn(type);
    // Replaces only the annotations, so a base that an earlier walk set stays.
    Registry().FindOrAdd(&type).Annotations = std::move(annotations);
}

const ReflectionUtility::Types& ReflectionUtility::GetTypes() {
    static const Types types = [] {
        Types registered;
        for (const auto& [type, registration] : Registry()) registered.push_back(&type->As<RecordType>());
        return registered;
    }();
    return types;
}

ReflectionUtility::Types ReflectionUtility::GetAttriTypes(std::type_index attribute, bool inherit) {
    return Where(GetTypes(),
                 [&](const RecordType& type) { return !type.IsAbstract() && Carries(type, attribute, inherit); });
}

ReflectionUtility::Types ReflectionUtility::GetSubTypes(std::type_index base) {
    return Where(GetTypes(), [&](const RecordType& type) {
        // Not inherited: an ignored base still has its kinds found.
        const bool isIgnored = Carries(type, typeid(ReflectionSearchIgnoreAttribute), false);
        return !type.IsAbstract() && !isIgnored && DerivesFrom(type, base);
    });
}

ReflectionUtility::Types ReflectionUtility::GetSubTypes(std::type_index base, std::type_index attribute) {
    return Where(GetSubTypes(base), [&](const RecordType& type) { return Carries(type, attribute, false); });
}

ReflectionUtility::Types ReflectionUtility::GetInterfaces(std::type_index interface) {
    return Where(GetTypes(), [&](const RecordType& type) { return IsAssignableTo(type, interface); });
}

std::vector<const Field*> ReflectionUtility::GetFieldsOfType(const RecordType& record, std::type_index fieldType) {
    std::vector<const Field*> fields;
    for (const Field& field : record.Fields) {
        const Type& held = field.Type().Dereferenced();
        const bool isIgnored = Contains(RegistrationOf(record).Annotations.IgnoredFields, field.Name);
        // An ignored field is still returned when it holds exactly `fieldType`; the mark only
        // rules out matches through a base.
        if (held.Id == fieldType || (!isIgnored && DerivesFrom(held, fieldType))) fields.push_back(&field);
    }
    return fields;
}

}  // namespace tavro
