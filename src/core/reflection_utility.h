#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "core/type_of.h"

namespace tavro {

/// Leaves the type or field that carries it out of the searches for subtypes.
struct ReflectionSearchIgnoreAttribute {};

/// What a record's description does not say of it. An attribute is any marker type.
struct TypeAnnotations {
    std::vector<std::type_index> Interfaces;
    std::vector<std::type_index> Attributes;
    std::vector<std::string> IgnoredFields;  ///< Those that carry ReflectionSearchIgnoreAttribute.
};

/// Searches the registered records by base, interface, attribute or field type. Results are in registration order.
class ReflectionUtility {
public:
    using Types = std::vector<const RecordType*>;

    /// Registers a record and every record that it can hold; the kinds of a family get it as their base.
    template <class T>
    static void Register(TypeAnnotations annotations = {}) {
        Register(RecordTypeOf<T>(), std::move(annotations));
    }

    /// The list is fixed by the first search, so records register at start-up.
    static const Types& GetTypes();

    /// The concrete types that carry an attribute; with `inherit`, their bases' attributes count too.
    static Types GetAttriTypes(std::type_index attribute, bool inherit);
    /// The concrete types derived from `base`.
    static Types GetSubTypes(std::type_index base);
    static Types GetSubTypes(std::type_index base, std::type_index attribute);
    /// The types that can be assigned to `interface`, itself included.
    static Types GetInterfaces(std::type_index interface);
    /// The fields that hold a `fieldType` or a type derived from it, directly or through a reference.
    static std::vector<const Field*> GetFieldsOfType(const RecordType& record, std::type_index fieldType);

private:
    static void Register(const RecordType& type, TypeAnnotations annotations);
};

}  // namespace tavro
