#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/type_of.h"

// Described records as a binary object graph in the published MS-NRBF format.
//
// Lists and maps are stored as the format's standard generic list and dictionary. What two shared_ptrs share is stored
// once and is shared again when read.

namespace tavro {

/// How the program's types are named in a stream.
struct GraphNaming {
    std::string Library;
    std::string Namespace;
    std::vector<const Type*> ValueTypes;  ///< Records that are stored in place rather than by reference.
    std::string ValueTypeNamespace;
};

/// The longest that a list or a map of one type may be, and what a refusal says it counts. A longer one is refused
/// before any element is made, with "{counted}: {size} is more than {most}"; a map counts its pairs as stored.
struct GraphLengthLimit {
    const Type* Container = nullptr;
    size_t Most = 0;
    std::string_view Counted;
};

/// What a reader holds a stream to, beyond what its size allows. Each list or map is refused before any element is
/// made.
struct GraphLimits {
    std::vector<GraphLengthLimit> Lengths;
    /// Lists of references in which a null has no use.
    std::vector<const Type*> WithoutNulls;
};

std::string WriteObjectGraph(ConstObject root, const GraphNaming& naming);

/// Reads members by name: an unknown one is skipped, and a missing one keeps its default. Only the records that `type`
/// can hold are ever made, and the work is bounded by the stream's size. So is what they take: counting a shared
/// object again at every reference to it, as a copy of the records would, a few times the stream's size at most.
/// Anything else raises a DataError.
void ReadObjectGraph(std::string_view bytes, const GraphNaming& naming, const Type& type, void* target,
                     const GraphLimits& limits = {});

}  // namespace tavro
