#pragma once

#include <deque>
#include <map>

#include "core/object_graph/graph_format.h"

namespace tavro::graph {

/// Caps the work, or the memory, that one stream can ask for. A run of nulls, or many references to one list, costs a
/// hostile writer only a few bytes.
class Budget {
public:
    Budget(size_t streamSize, size_t perByte) : m_Left(perByte * streamSize + 65'536) {}
    void Spend(size_t cost);
    size_t Left() const { return m_Left; }

private:
    size_t m_Left;
};

/// A member or an element as it stands in the stream. Packed: a stream can hold millions of them, at five bytes each.
struct [[gnu::packed]] ParsedValue {
    bool IsNull() const { return Primitive == Primitive::None && Bits == 0; }

    graph::Primitive Primitive = Primitive::None;
    int64_t Bits = 0;  ///< For what is not a primitive, the id of its object.
};

struct ParsedSlot {
    std::string_view Name;
    graph::Primitive Primitive = Primitive::None;  ///< Unless None, the value is stored bare.
};

struct ParsedClass {
    std::string_view Name;
    std::vector<ParsedSlot> Members;
};

struct ParsedObject {
    enum class Kinds { Instance, Array, String };

    Kinds Kind = Kinds::Instance;
    const ParsedClass* Class = nullptr;
    std::string_view Text;
    std::vector<ParsedValue> Values;  ///< The members or the elements.
};

/// The objects of a stream by id, with no meaning given to them yet. It points into the stream's bytes.
struct ParsedGraph {
    int32_t RootId = 0;
    std::map<int32_t, ParsedObject> Objects;
    std::deque<ParsedClass> Classes;
};

ParsedGraph ParseGraph(std::string_view bytes);

}  // namespace tavro::graph
