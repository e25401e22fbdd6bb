#pragma once

#include <deque>
#include <span>

#include "core/object_graph/graph_format.h"

namespace tavro::graph {

/// Caps the work, or the memory, that one stream can ask for. A run of nulls, or many references to one list, costs a
/// hostile writer only a few bytes.
class Budget {
public:
    /// What the parse of a stream may hold, and then what the records read from it may take, for each of its bytes.
    /// Our records take about twice the stream's size.
    static constexpr size_t MemoryPerByte = 4;
    /// The values and fields that reading a stream may visit, for each of its bytes.
    static constexpr size_t StepsPerByte = 4;

    static Budget Memory(size_t streamSize) { return {streamSize, MemoryPerByte}; }
    static Budget Work(size_t streamSize) { return {streamSize, StepsPerByte}; }

    /// Raises a DataError when `cost` is more than is left.
    void Spend(size_t cost);
    size_t Left() const { return m_Left; }

private:
    Budget(size_t streamSize, size_t perByte) : m_Left(perByte * streamSize + 65'536) {}

    size_t m_Left;
};

/// A member or an element as it stands in the stream. Packed: a stream can hold millions of them, at nine bytes each.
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

/// An object of the stream in a few bytes: a stream of small records can hold millions of them.
struct ParsedObject {
    enum class Kinds : uint8_t { Instance, Array, String };

    int32_t Id = 0;
    Kinds Kind = Kinds::Instance;
    uint32_t Class = 0;  ///< An instance's, in the graph's classes.
    uint32_t First = 0;  ///< Where its values begin in the graph's pool, or a text in the stream.
    uint32_t Count = 0;  ///< Of its values, or of a text's bytes.
};

/// The objects of a stream by id, with no meaning given to them yet. It points into the stream's bytes.
struct ParsedGraph {
    /// Null when the stream has no object of that id.
    const ParsedObject* Find(int32_t id) const;
    const ParsedClass& ClassOf(const ParsedObject& object) const { return Classes[object.Class]; }
    std::span<const ParsedValue> ValuesOf(const ParsedObject& object) const {
        return std::span(Values).subspan(object.First, object.Count);
    }
    std::string_view TextOf(const ParsedObject& object) const { return Bytes.substr(object.First, object.Count); }

    int32_t RootId = 0;
    std::string_view Bytes;
    std::vector<ParsedObject> Objects;  ///< Sorted by id.
    std::vector<ParsedValue> Values;    ///< Of every object, each object's together.
    std::deque<ParsedClass> Classes;
};

/// Holds no more than Budget::Memory allows, the graph it returns included; a stream that would need more is refused.
ParsedGraph ParseGraph(std::string_view bytes);

}  // namespace tavro::graph
