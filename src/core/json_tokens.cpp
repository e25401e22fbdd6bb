/*
 * Turns JSON tokens into documents and documents back into tokens. A recursive walk feeds a built
 * document to a sink, and a builder does the reverse, keeping a stack of open containers whose top
 * receives the next value. A filter sits in front of that builder for shaped parsing: it follows
 * the described type alongside the tokens and forwards what the type can use. Both rely on
 * balanced tokens in document order, with a key before each value of an object, and the result is
 * taken after the last token.
 */
#include "core/json_tokens.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "core/error.h"

namespace tavro {

void WalkJson(const Json& json, JsonSink& sink) {
    switch (json.type()) {
        case Json::value_t::boolean: return sink.Bool(json.get<bool>());
        case Json::value_t::number_integer: return sink.Integer(json.get<int64_t>());
        case Json::value_t::number_unsigned: return sink.Unsigned(json.get<uint64_t>());
        case Json::value_t::number_float: return sink.Float(json.get<double>());
        case Json::value_t::string: {
            // The sink may move from the string it gets, and the document is const, so a copy is
            // handed over; keys are copied for the same reason.
            std::string copy = json.get<std::string>();
            return sink.String(copy);
        }
        case Json::value_t::object: {
            sink.BeginObject();
            for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
                std::string copy = key;
                sink.Key(copy);
                WalkJson(value, sink);
            }
            return sink.EndObject();
        }
        case Json::value_t::array: {
            sink.BeginArray();
            for (const Json& element : json) WalkJson(element, sink);
            return sink.EndArray();
        }
        default: return sink.Null();
    }
}

/// An object or array being built. An object's keys get an index once there are too many to look through.
struct JsonBuilder::Open {
    // With 16, the 17th distinct key is the first to be looked up through the index.
    static constexpr size_t FewKeys = 16;

    Json* Value = nullptr;
    Json* Slot = nullptr;  ///< Where an object's next value goes.
    std::unordered_map<std::string_view, size_t> Index;
};

// Constructor and destructor are defined here because the vector of Open needs the complete type,
// which the header only declares.
JsonBuilder::JsonBuilder() : m_Root(std::make_unique<Json>()) {}

JsonBuilder::~JsonBuilder() = default;

Json& JsonBuilder::Result() { return *m_Root; }

// The returned pointer stays good while the value is an open container: until it closes, tokens go
// to it or to something inside it, so the parent's storage does not grow.
Json* JsonBuilder::Put(Json value) {
    if (m_Open.empty()) {
        *m_Root = std::move(value);
        return m_Root.get();
    }
    Open& open = m_Open.back();
    // Assigning replaces whatever the slot held, so a repeated key whose new value is an object
    // starts from an empty one and merges nothing.
    if (!open.Value->is_array()) return &(*open.Slot = std::move(value));
    auto& elements = open.Value->get_ref<Json::array_t&>();
    elements.push_back(std::move(value));
    return &elements.back();
}

void JsonBuilder::Null() { Put(nullptr); }
void JsonBuilder::Bool(bool value) { Put(value); }
void JsonBuilder::Integer(int64_t value) { Put(value); }
void JsonBuilder::Unsigned(uint64_t value) { Put(value); }
void JsonBuilder::Float(double value) { Put(value); }
void JsonBuilder::String(std::string& value) { Put(std::move(value)); }

// Put runs before the push, so the new container is stored in its parent and then becomes the top
// of the stack.
void JsonBuilder::BeginObject() { m_Open.push_back({.Value = Put(Json::object())}); }
void JsonBuilder::BeginArray() { m_Open.push_back({.Value = Put(Json::array())}); }

void JsonBuilder::Key(std::string& key) {
    Open& open = m_Open.back();
    Json::object_t::Container& members = open.Value->get_ref<Json::object_t&>();
    const auto place = [&](size_t i) { open.Slot = &members[i].second; };

    if (members.size() < Open::FewKeys) {
        for (size_t i = 0; i < members.size(); ++i) {
            if (members[i].first == key) return place(i);
        }
    } else {
        if (open.Index.empty()) {
            for (size_t i = 0; i < members.size(); ++i) open.Index.emplace(members[i].first, i);
        }
        if (const auto found = open.Index.find(key); found != open.Index.end()) return place(found->second);
    }
    // Read before the append, since a changed capacity is the sign that the members have moved. If
    // capacity doubles from 16 to 32, the 17th key clears the index, the 18th rebuilds it over 17
    // members, and later ones are added singly until the next growth.
    const size_t capacity = members.capacity();
    members.emplace_back(std::move(key), nullptr);
    // The index holds views of the keys, which move when the members do; it is built again when next needed.
    if (members.capacity() != capacity) {
        open.Index.clear();
    } else if (!open.Index.empty()) {
        // The view is taken from the stored member, because `key` has been moved from.
        open.Index.emplace(members.back().first, members.size() - 1);
    }
    place(members.size() - 1);
}

void JsonBuilder::EndObject() { m_Open.pop_back(); }
void JsonBuilder::EndArray() { m_Open.pop_back(); }

namespace {

/// Passes a builder only the tokens that a reader of the shape may look at.
class ShapedBuilder final : public JsonSink {
public:
    // `extra` is held by reference and must outlive this object.
    ShapedBuilder(const Type& shape, const ExtraKeys& extra) : m_Next(&shape), m_Extra(extra) {}

    Json& Result() { return m_Builder.Result(); }

    void Null() override {
        Scalar([&] { m_Builder.Null(); });
    }
    void Bool(bool value) override {
        Scalar([&] { m_Builder.Bool(value); });
    }
    void Integer(int64_t value) override {
        Scalar([&] { m_Builder.Integer(value); });
    }
    void Unsigned(uint64_t value) override {
        Scalar([&] { m_Builder.Unsigned(value); });
    }
    void Float(double value) override {
        Scalar([&] { m_Builder.Float(value); });
    }
    void String(std::string& value) override {
        Scalar([&] { m_Builder.String(value); });
    }

    void BeginObject() override { Begin(TypeKind::Record); }
    void BeginArray() override { Begin(TypeKind::List); }
    void EndObject() override { End(); }
    void EndArray() override { End(); }

    void Key(std::string& key) override {
        const Open& open = m_Open.back();
        if (m_Skipped > 0 || open.IsHollow) return;
        if (!open.Shape || open.Shape->Kind == TypeKind::Map) {
            // An object kept whole passes a null shape down, so everything beneath it is kept
            // whole too.
            m_Next = open.Shape ? &open.Shape->As<MapType>().Value() : nullptr;
            return m_Builder.Key(key);
        }
        if (open.Shape->Kind != TypeKind::Record) {
            m_SkipsNext = true;
            return;
        }
        const auto& record = open.Shape->As<RecordType>();
        std::optional<const Type*> shape;
        if (const Field* field = record.FindField(key)) shape = &field->Type();
        // The extra keys are asked after the record's own fields, so a field wins over an extra
        // key of the same name. An answer holding a null type keeps the value whole, while no
        // answer drops key and value.
        if (!shape && m_Extra) shape = m_Extra(record, key);
        if (!shape) {
            m_SkipsNext = true;
            return;
        }
        m_Next = *shape;
        m_Builder.Key(key);
    }

private:
    struct Open {
        const Type* Shape = nullptr;  ///< Null when kept whole.
        bool IsArray = false;
        bool IsHollow = false;  ///< Kept empty.
    };

    /// What a value of `shape` is read as: a reference as what it holds, a wrapper as its field.
    static const Type* Resolved(const Type* shape) {
        while (shape) {
            if (shape->Kind == TypeKind::Optional || shape->Kind == TypeKind::Shared) {
                shape = &shape->As<ReferenceType>().Target();
            } else if (shape->Kind == TypeKind::Record && shape->As<RecordType>().IsWrapper) {
                shape = &shape->As<RecordType>().Fields[0].Type();
            } else if (shape->Kind == TypeKind::Record && shape->As<RecordType>().IsAbstract()) {
                // The fields of an abstract record depend on its actual kind, which the declared
                // type does not tell, so it is kept whole.
                return nullptr;
            } else {
                return shape;
            }
        }
        return nullptr;
    }

    /// The shape of the value that comes next, and whether it is passed over.
    bool Skips() {
        if (m_Skipped > 0) return true;
        if (m_SkipsNext) {
            m_SkipsNext = false;
            return true;
        }
        if (!m_Open.empty() && m_Open.back().IsHollow) return true;
        if (!m_Open.empty() && m_Open.back().IsArray) {
            const Type* list = m_Open.back().Shape;
            m_Next = list ? &list->As<ListType>().Element() : nullptr;
        }
        return false;
    }

    // A scalar is forwarded without comparing it to the shape.
    void Scalar(const auto& build) {
        if (!Skips()) build();
    }

    // Record stands for any object here and List for any array. For an integer shape and the text
    // [1,[2]], the outer array is opened hollow, 1 is dropped, the inner array takes m_Skipped to
    // 1 and back to 0, and the result is [].
    void Begin(TypeKind container) {
        if (Skips()) {
            ++m_Skipped;
            return;
        }
        const Type* shape = Resolved(m_Next);
        const bool kindFits =
            !shape || shape->Kind == container || (container == TypeKind::Record && shape->Kind == TypeKind::Map);
        if (container == TypeKind::Record) {
            m_Builder.BeginObject();
        } else {
            m_Builder.BeginArray();
        }
        // Its reader refuses it for its kind, so what it holds matters not.
        m_Open.push_back({.Shape = shape, .IsArray = container == TypeKind::List, .IsHollow = !kindFits});
    }

    void End() {
        // Containers that were passed over were never pushed, so their ends just lower the count;
        // a hollow one was pushed and is closed as usual.
        if (m_Skipped > 0) {
            --m_Skipped;
            return;
        }
        m_Open.back().IsArray ? m_Builder.EndArray() : m_Builder.EndObject();
        m_Open.pop_back();
    }

    JsonBuilder m_Builder;
    std::vector<Open> m_Open;
    const Type* m_Next = nullptr;
    const ExtraKeys& m_Extra;
    int m_Skipped = 0;  ///< The depth inside a value that is passed over.
    bool m_SkipsNext = false;
};

}  // namespace

Json ParseShapedJson(std::string_view text, const Type& shape, const ExtraKeys& extra) {
    ShapedBuilder builder(shape, extra);
    ParseJsonTokens(text, builder);
    return std::move(builder.Result());
}

}  // namespace tavro
