#pragma once

#include "core/type_of.h"

// Copying and comparing described values through their references.

namespace tavro {

/// Makes `target` equal to `source` while sharing nothing with it.
void DeepCopyInto(void* target, ConstObject source);

/// Whether two values hold the same throughout. Maps must agree in order too.
bool DeepEquals(ConstObject a, ConstObject b);

template <class T>
T DeepCopy(const T& value) {
    T copy{};
    DeepCopyInto(&copy, ObjectOf(value));
    return copy;
}

template <class T>
bool DeepEquals(const T& a, const T& b) {
    return DeepEquals(ObjectOf(a), ObjectOf(b));
}

}  // namespace tavro
