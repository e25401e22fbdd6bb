#pragma once

#include "core/deep_copy.h"
#include "core/object_graph/object_graph.h"

namespace tavro {

/// Comparing and copying anything that has a description.
class ObjectUtility {
public:
    /// Whether values of the type are compared as they are, rather than part by part.
    static bool IsCanCompare(const Type& type) {
        switch (type.Kind) {
            case TypeKind::Record: return type.As<RecordType>().IsWrapper;
            case TypeKind::List:
            case TypeKind::Map:
            case TypeKind::Optional:
            case TypeKind::Shared: return false;
            default: return true;
        }
    }

    /// Two absent references are equal, and lists are compared item by item.
    template <class T>
    static bool CompareFields(const T& obj1, const T& obj2) {
        return DeepEquals(obj1, obj2);
    }

    template <class T>
    static T DeepCopyByReflection(const T& obj) {
        return DeepCopy(obj);
    }

    /// Goes through the object graph, so what the record shares within itself is shared in the copy too.
    template <DescribedRecord T>
    static T DeepCopyByBinary(const T& obj) {
        const GraphNaming naming{.Library = "Tavro", .Namespace = "Tavro"};
        T copy{};
        ReadObjectGraph(WriteObjectGraph(ObjectOf(obj), naming), naming, TypeOf<T>(), &copy);
        return copy;
    }
};

}  // namespace tavro
