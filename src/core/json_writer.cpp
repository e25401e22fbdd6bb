#include "core/json_writer.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>

namespace tavro {
namespace {

/// Walks a value as its JSON shows it, handing each token to a sink.
class RecordWalk {
public:
    explicit RecordWalk(JsonSink& sink) : m_Sink(sink) {}

    void Value(ConstObject value) {
        const Type& type = *value.Type;
        switch (type.Kind) {
            case TypeKind::Bool: return m_Sink.Bool(value.As<bool>());
            case TypeKind::String: return m_Sink.String(Scratch(value.As<std::string>()));
            case TypeKind::Float: return m_Sink.Float(value.As<float>());
            case TypeKind::Double: return m_Sink.Float(value.As<double>());
            case TypeKind::Integer:
            case TypeKind::Enum: return Integer(type.As<IntegerType>(), value.Address);
            case TypeKind::Record: return Record(type.As<RecordType>(), value.Address);
            case TypeKind::List: return List(type.As<ListType>(), value.Address);
            case TypeKind::Map: return Map(type.As<MapType>(), value.Address);
            case TypeKind::Optional:
            case TypeKind::Shared: return Reference(type.As<ReferenceType>(), value.Address);
        }
        m_Sink.Null();
    }

private:
    /// A sink may move from the text that it is given: a copy of it, which keeps its room for the next when it is not.
    std::string& Scratch(std::string_view text) { return m_Scratch.assign(text); }

    void Integer(const IntegerType& type, const void* integer) {
        const int64_t value = type.Get(integer);
        if (type.IsSigned) return m_Sink.Integer(value);
        m_Sink.Unsigned(static_cast<uint64_t>(value));
    }

    void Record(const RecordType& declared, const void* address) {
        if (declared.IsWrapper) return Value({&declared.Fields[0].Type(), declared.Fields[0].In(address)});

        const ConstObject record = declared.MostDerived(address);
        m_Sink.BeginObject();
        if (declared.IsAbstract()) {
            m_Sink.Key(Scratch("$type"));
            m_Sink.String(Scratch(record.Type->Name));
        }
        for (const Field& field : record.Type->As<RecordType>().Fields) {
            m_Sink.Key(Scratch(field.Name));
            Value({&field.Type(), field.In(record.Address)});
        }
        m_Sink.EndObject();
    }

    void List(const ListType& type, const void* list) {
        m_Sink.BeginArray();
        for (size_t i = 0; i < type.Size(list); ++i) Value({&type.Element(), type.At(list, i)});
        m_Sink.EndArray();
    }

    /// A key is a text as itself, and any other value as its JSON.
    void Map(const MapType& type, const void* map) {
        m_Sink.BeginObject();
        for (size_t i = 0; i < type.Size(map); ++i) {
            const MapType::Entry entry = type.At(map, i);
            const Json key = WriteJson({&type.Key(), entry.Key});
            m_Sink.Key(Scratch(key.is_string() ? key.get_ref<const std::string&>() : key.dump()));
            Value({&type.Value(), entry.Value});
        }
        m_Sink.EndObject();
    }

    void Reference(const ReferenceType& type, const void* reference) {
        const void* held = type.Get(reference);
        if (!held) return m_Sink.Null();
        Value({&type.Target(), held});
    }

    JsonSink& m_Sink;
    std::string m_Scratch;
};

/// Writes the text that DumpJson makes of a document of the tokens, handing it over in pieces. Floating-point numbers,
/// and texts that need escaping, go through the document's own writer, so that they come out alike.
class CompactText : public JsonSink {
public:
    explicit CompactText(const std::function<void(std::string_view)>& write) : m_Write(write) {}

    void Null() override { Scalar("null"); }
    void Bool(bool value) override { Scalar(value ? "true" : "false"); }
    void Integer(int64_t value) override { Decimal(value); }
    void Unsigned(uint64_t value) override { Decimal(value); }
    void Float(double value) override { Scalar(DumpJson(value)); }
    void String(std::string& value) override {
        Separate();
        Quoted(value);
        m_FollowsValue = true;
    }
    void BeginObject() override { Open("{"); }
    void Key(std::string& key) override {
        Separate();
        Quoted(key);
        Put(":");
        m_FollowsValue = false;
    }
    void EndObject() override { Close("}"); }
    void BeginArray() override { Open("["); }
    void EndArray() override { Close("]"); }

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

    /// A comma before each value or key but the first of its object or array.
    void Separate() {
        if (m_FollowsValue) Put(",");
    }

    void Scalar(std::string_view text) {
        Separate();
        Put(text);
        m_FollowsValue = true;
    }

    void Decimal(std::integral auto value) {
        char digits[24];
        Scalar({digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr});
    }

    /// A field's name, like most texts, is printable ASCII that needs no escape, and is quoted as it stands.
    void Quoted(const std::string& text) {
        const bool isPlain =
            std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
        if (!isPlain) return Put(DumpJson(text));
        Put("\"");
        Put(text);
        Put("\"");
    }

    void Open(std::string_view bracket) {
        Separate();
        Put(bracket);
        m_FollowsValue = false;
    }

    void Close(std::string_view bracket) {
        Put(bracket);
        m_FollowsValue = true;
    }

    const std::function<void(std::string_view)>& m_Write;
    std::string m_Buffer;
    bool m_FollowsValue = false;
};

}  // namespace

void WriteJsonTokens(ConstObject value, JsonSink& sink) { RecordWalk(sink).Value(value); }

Json WriteJson(ConstObject value) {
    JsonBuilder builder;
    WriteJsonTokens(value, builder);
    return std::move(builder.Result());
}

std::string WriteJsonText(ConstObject value, int indent) {
    if (indent >= 0) return DumpJson(WriteJson(value), indent);
    std::string text;
    WriteJsonText(value, [&](std::string_view piece) { text.append(piece); });
    return text;
}

void WriteJsonText(ConstObject value, const std::function<void(std::string_view)>& write) {
    CompactText text(write);
    WriteJsonTokens(value, text);
    text.Flush();
}

}  // namespace tavro
