/*
 * Fills described values straight from JSON tokens, holding back only what cannot be placed yet.
 * Filler keeps a stack with one frame for each container it has open: a key picks the place in the
 * top frame, NextSlot finds that place, Store writes a scalar there or Open pushes a frame, and
 * Finished tells the container that its value is complete. An object of an abstract family buffers
 * its members until "$type" names the record to make. The hooks of a JsonGuard can redirect, check
 * or drop values along the way. MemberFilter puts a Filler behind one key of the top object, and
 * the functions at the end join these sinks to text or to a built document.
 */
#include "core/json_records.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <variant>

#include "core/error.h"

namespace tavro {
namespace {

/// A token that is a whole value, kept only until it is stored.
struct Scalar {
    enum class Kind { Null, Bool, Integer, Unsigned, Float, String };

    Json ToJson() const {
        switch (Is) {
            case Kind::Null: return nullptr;
            case Kind::Bool: return Flag;
            case Kind::Integer: return Signed;
            case Kind::Unsigned: return Unsigned;
            case Kind::Float: return Float;
            case Kind::String: return *Text;
        }
        return nullptr;
    }

    Kind Is = Kind::Null;
    bool Flag = false;
    int64_t Signed = 0;
    uint64_t Unsigned = 0;
    double Float = 0;
    // Points at the string of whoever sent the token, so it holds good only during that call.
    // Store may move the text out of it.
    std::string* Text = nullptr;
};

// Can still quote a text after Store has refused it, because Store moves a text out only when it
// accepts it.
std::string Quote(const Scalar& value) { return Shortened(DumpJson(value.ToJson())); }

/// A map's key as a path shows it: quoted, as a value is, when it holds a line break or another control character,
/// so that the refusal stays one line that says what it is.
std::string ShownKey(const std::string& key) {
    const bool isPlain = std::ranges::none_of(key, [](unsigned char letter) { return letter < ' '; });
    return Shortened(isPlain ? key : DumpJson(key));
}

constexpr std::string_view AnObject = "an object";
constexpr std::string_view AnArray = "an array";

/// What an object or array that has begun is.
enum class Container { Object, Array };

std::string_view Named(Container container) { return container == Container::Object ? AnObject : AnArray; }
constexpr std::string_view KindKey = "$type";
constexpr std::string_view AKindedObject = "an object with a \"$type\"";

[[noreturn]] void Refuse(std::string_view expected, std::string_view found, const std::string& where) {
    throw DataError("{0}{1}expected {2}, found {3}", where, where.empty() ? "" : ": ", expected, found);
}

std::string Expected(const Type& type) {
    switch (type.Kind) {
        case TypeKind::Bool: return "true or false";
        case TypeKind::Integer:
        case TypeKind::Enum: return Format("a {0}-bit integer", type.As<IntegerType>().Bits);
        case TypeKind::Float:
        case TypeKind::Double: return "a number";
        case TypeKind::String: return "a text";
        case TypeKind::Record: return Format("a {0} object", type.Name);
        case TypeKind::List: return std::string(AnArray);
        case TypeKind::Map:
        case TypeKind::Optional:
        case TypeKind::Shared: return std::string(AnObject);
    }
    return "";
}

// The type must be an Optional or a Shared, as it is read as a ReferenceType without a check.
bool IsAbstractReference(const Type& type) {
    const Type& target = type.As<ReferenceType>().Target();
    return target.Kind == TypeKind::Record && target.As<RecordType>().IsAbstract();
}

/// What a slot of `type` takes, for a refusal.
std::string ExpectedOf(const Type& type) {
    const bool isReference = type.Kind == TypeKind::Optional || type.Kind == TypeKind::Shared;
    return isReference && IsAbstractReference(type) ? std::string(AKindedObject) : Expected(type);
}

// While the kind is unknown, a member is worth buffering if at least one kind of the family has a
// field of that name. Other members can be passed over at once.
bool AnyKindHas(const RecordType& family, std::string_view name) {
    return std::ranges::any_of(family.Kinds, [&](const RecordKind& kind) { return kind.Type->FindField(name); });
}

/// Fills one value of a described type from its tokens.
class Filler final : public JsonSink {
public:
    // The guard is held by reference and must outlive the filler, while the path is copied.
    Filler(const Type& type, void* target, std::string_view path, const JsonGuard& guard)
        : m_Root{&type, target}, m_RootPath(path), m_Guard(guard) {}

    // An empty Scalar is a null, by the default of its Is.
    void Null() override { Take({}); }
    void Bool(bool value) override { Take({.Is = Scalar::Kind::Bool, .Flag = value}); }
    void Integer(int64_t value) override { Take({.Is = Scalar::Kind::Integer, .Signed = value}); }
    void Unsigned(uint64_t value) override { Take({.Is = Scalar::Kind::Unsigned, .Unsigned = value}); }
    void Float(double value) override { Take({.Is = Scalar::Kind::Float, .Float = value}); }
    void String(std::string& value) override { Take({.Is = Scalar::Kind::String, .Text = &value}); }

    void BeginObject() override { Begin(Container::Object); }
    void BeginArray() override { Begin(Container::Array); }
    void EndObject() override { End(Container::Object); }
    void EndArray() override { End(Container::Array); }
    void Key(std::string& key) override;

private:
    using Slot = JsonSlot;

    // Frame::Is casts the index of the variant to this enum, so a new kind needs its part at the
    // same position in Frame::Part.
    enum class FrameKind { Record, List, Map, Skip, Kinded };
    /// What a member of an object whose kind is not known yet goes to.
    enum class Pending { Kind, Buffer, Skip };

    /// What a frame of each kind keeps beside its type and target.
    struct RecordPart {
        const Field* Current = nullptr;  ///< Whose value comes next. Null when it is passed over.
        std::optional<Slot> Extra;       ///< Where the guard sends the next value instead.
        // Kept for the path alone, since a redirected value has no Field to take a name from.
        std::string ExtraKey;
        std::vector<bool> Seen;  ///< By field.
        // A fresh record, made at the first repeated key, from which repeated fields get their
        // defaults back.
        std::shared_ptr<void> Defaults;
        // Set only for a record that was opened through "$type", so that a second "$type" can be
        // checked against it.
        const RecordKind* ChosenKind = nullptr;
        bool RepeatsKind = false;  ///< The next value is another "$type".
    };
    struct ListPart {
        size_t Count = 0;  ///< Of the elements the text gave, those dropped too.
        // The elements still in the list, those set aside included. After three elements of which
        // the guard dropped one, Count is 3 and Kept is 2.
        size_t Kept = 0;
        std::shared_ptr<void> Blocks;  ///< The elements set aside, which the list takes back at its end.
    };
    struct MapPart {
        // False until the first key, so that a path does not end in a name that has not come.
        bool HasKey = false;
        std::string CurrentKey;
        void* CurrentValue = nullptr;
        // One key object, overwritten for each entry, from which the map finds or adds its own.
        std::shared_ptr<void> KeyScratch;
        // The key texts this object has given so far, which tell a repeated key from a new one.
        std::unordered_set<std::string> SeenKeys;
    };
    struct SkipPart {};
    /// An object of a family whose "$type" has not come yet.
    struct KindedPart {
        Pending Member = Pending::Skip;
        // Made when the first member has to wait. It stays null when "$type" comes before such
        // members.
        std::unique_ptr<JsonBuilder> Buffer;
    };

    struct Frame {
        // Ask this before using an accessor below: std::get throws when the frame holds another
        // part.
        FrameKind Is() const { return static_cast<FrameKind>(Part.index()); }
        RecordPart& Record() { return std::get<RecordPart>(Part); }
        const RecordPart& Record() const { return std::get<RecordPart>(Part); }
        ListPart& List() { return std::get<ListPart>(Part); }
        const ListPart& List() const { return std::get<ListPart>(Part); }
        MapPart& Map() { return std::get<MapPart>(Part); }
        const MapPart& Map() const { return std::get<MapPart>(Part); }
        KindedPart& Kinded() { return std::get<KindedPart>(Part); }

        const tavro::Type* Type = nullptr;  ///< The record, list or map; the family's reference when kinded.
        void* Target = nullptr;
        int Depth = 0;  ///< Of the value being skipped or buffered.
        /// In the order of FrameKind.
        std::variant<RecordPart, ListPart, MapPart, SkipPart, KindedPart> Part;
    };

    /// A record frame, with a list of the fields seen that an earlier record of that depth has left.
    Frame RecordFrame(const RecordType& type, void* target, const RecordKind* kind = nullptr);
    /// Ends the top frame: a list takes back what it set aside, and a record's list of fields seen is kept for the
    /// next.
    void Pop();

    // A scalar is stored at once and finished in the same call; an object or array is opened by
    // Begin and finished by the matching End.
    void Take(const Scalar& value);
    void Begin(Container found);
    void End(Container found);

    // Where the next value goes, or nothing when it is to be passed over. For a list this appends
    // the element, so it must be called once for each value.
    std::optional<Slot> NextSlot();
    /// The type of the slot, within `slot`, that the value does not fit; null once it is stored.
    const Type* Store(Slot slot, const Scalar& value);
    void Open(Slot slot, Container found);
    /// Refuses an object or array that does not fit a slot of `type`.
    [[noreturn]] void Mismatch(const Type& type, Container found);
    /// What a value passed over leaves: the slot as though the value were not there, not half made.
    void MakeAbsent(Slot slot);
    void Finished();

    bool MarkSeen(Frame& record, const Field& field);
    void StartMapEntry(Frame& map, const std::string& key);

    void TakeKinded(Frame& frame, const Scalar& value);
    void ChooseKind(const Scalar& name);
    void CheckRepeatedKind(Frame& record, const Scalar& name);

    template <class Check>
    void Guarded(const Check& check, size_t frames);

    /// The path through the first `frames` frames, and then `key`.
    std::string PathOf(size_t frames, std::string_view key = {}) const;
    std::string PathHere() const { return PathOf(m_Stack.size()); }

    Slot m_Root;
    // Lists of flags left by finished records, reused so that a long list of records need not
    // allocate one for each.
    std::vector<std::vector<bool>> m_SpareSeen;
    std::string m_RootPath;
    const JsonGuard& m_Guard;
    // The open containers, outermost first. A push may move the frames, so a reference to one must
    // not be used after it.
    std::vector<Frame> m_Stack;
};

// Each open container adds the part it is at: a record its field, a list its index, a map its key.
// A record at "items", a list that has counted 3 elements and a record at "name" give
// "items[2].name". Skipped objects and those without a kind add nothing.
std::string Filler::PathOf(size_t frames, std::string_view key) const {
    std::string path = m_RootPath;
    const auto add = [&](std::string_view name) {
        path = path.empty() ? std::string(name) : Format("{0}.{1}", path, name);
    };
    for (size_t i = 0; i < frames; ++i) {
        const Frame& frame = m_Stack[i];
        if (frame.Is() == FrameKind::Record && frame.Record().Current) add(frame.Record().Current->Name);
        if (frame.Is() == FrameKind::Record && frame.Record().Extra) add(frame.Record().ExtraKey);
        if (frame.Is() == FrameKind::List && frame.List().Count > 0)
            path = Format("{0}[{1}]", path, frame.List().Count - 1);
        if (frame.Is() == FrameKind::Map && frame.Map().HasKey) add(ShownKey(frame.Map().CurrentKey));
    }
    if (!key.empty()) add(key);
    return path;
}

// Runs a hook of the guard and adds the path to a DataError it throws; with an empty path the
// error goes on unchanged. `frames` chooses the place named: all frames name the value within the
// top container, one fewer names the container itself.
template <class Check>
void Filler::Guarded(const Check& check, size_t frames) {
    try {
        check();
    } catch (const DataError& error) {
        const std::string where = PathOf(frames);
        if (where.empty()) throw;
        RaiseWithin(where, error);
    }
}

std::optional<Filler::Slot> Filler::NextSlot() {
    // The parser passes one value, and a document is one.
    if (m_Stack.empty()) return m_Root;
    Frame& top = m_Stack.back();
    switch (top.Is()) {
        case FrameKind::Record:
            // The guard's slot comes before the record's own field. One without a type means that
            // the value is to be passed over.
            if (top.Record().Extra) return top.Record().Extra->Type ? top.Record().Extra : std::nullopt;
            if (!top.Record().Current) return std::nullopt;
            return Slot{&top.Record().Current->Type(), top.Record().Current->In(top.Target)};
        case FrameKind::List: {
            const auto& list = top.Type->As<ListType>();
            // Asked before the element exists, with the number of elements before it, so a refusal
            // here adds nothing to the list. The path names the list, not an element.
            if (m_Guard.ElementAdded)
                Guarded([&] { m_Guard.ElementAdded(list, top.List().Count); }, m_Stack.size() - 1);
            // Counted before the value is stored, so that a refusal names it: the first element
            // makes Count 1 and its path ends in [0].
            ++top.List().Count;
            return Slot{&list.Element(), list.AppendInBlocks(top.Target, top.List().Blocks)};
        }
        case FrameKind::Map: return Slot{&top.Type->As<MapType>().Value(), top.Map().CurrentValue};
        case FrameKind::Skip:
        case FrameKind::Kinded: break;
    }
    return std::nullopt;
}

// Runs when a value is complete and its own frame, if it had one, is gone, so the top frame is the
// container that holds it. With an empty stack the value was the whole document.
void Filler::Finished() {
    if (m_Stack.empty()) return;
    Frame& top = m_Stack.back();
    if (top.Is() == FrameKind::List) {
        // Counts the new element before the guard is asked, so the number the guard sees includes
        // it.
        ++top.List().Kept;
        if (!m_Guard.ElementRead) return;
        const auto& list = top.Type->As<ListType>();
        // What the list has set aside lies before its elements; the last is at its back.
        const size_t last = list.Size(top.Target) - 1;
        bool keeps = true;
        Guarded([&] { keeps = m_Guard.ElementRead(list, top.Target, list.At(top.Target, last), top.List().Kept); },
                m_Stack.size());
        if (keeps) return;
        // Count is left alone, so later elements are still named by their position in the text.
        list.Erase(top.Target, last);
        --top.List().Kept;
        return;
    }
    if (top.Is() != FrameKind::Record) return;
    // A redirected value ends here: Key leaves Current null beside an Extra, so FieldRead is not
    // called for it.
    top.Record().Extra.reset();
    if (!top.Record().Current) return;
    if (m_Guard.FieldRead) {
        void* value = top.Record().Current->In(top.Target);
        Guarded([&] { m_Guard.FieldRead(top.Type->As<RecordType>(), *top.Record().Current, value); }, m_Stack.size());
    }
    top.Record().Current = nullptr;
}

void Filler::Take(const Scalar& value) {
    if (!m_Stack.empty()) {
        Frame& top = m_Stack.back();
        // Scalars in a skipped container do not change its depth, so there is nothing to do.
        if (top.Is() == FrameKind::Skip) return;
        if (top.Is() == FrameKind::Kinded) return TakeKinded(top, value);
        // Has to come before NextSlot, which would see no current field and pass the second
        // "$type" over unchecked.
        if (top.Is() == FrameKind::Record && top.Record().RepeatsKind) return CheckRepeatedKind(top, value);
    }
    if (const std::optional<Slot> slot = NextSlot()) {
        // The misfit may lie deeper than the slot. For an optional integer given true, the refusal
        // speaks of the integer.
        if (const Type* misfit = Store(*slot, value)) Refuse(ExpectedOf(*misfit), Quote(value), PathHere());
        Finished();
    }
}

const Type* Filler::Store(Slot slot, const Scalar& value) {
    const Type& type = *slot.Type;
    // The guard may store the value itself before the usual rules apply. As Store calls itself for
    // wrappers and references, the guard is asked again for the inner type.
    if (m_Guard.TakesAnyKind) {
        const bool isFloat = value.Is == Scalar::Kind::Float;
        const bool isInteger = value.Is == Scalar::Kind::Integer || value.Is == Scalar::Kind::Unsigned;
        const JsonNumber number{
            .IsNumber = isFloat || isInteger,
            .IsFloat = isFloat,
            .Integer = value.Is == Scalar::Kind::Unsigned ? static_cast<int64_t>(value.Unsigned) : value.Signed,
            .Float = value.Float,
        };
        if (m_Guard.TakesAnyKind(type, slot.Target, number)) return nullptr;
    }
    switch (type.Kind) {
        case TypeKind::Bool: {
            std::optional<bool> flag;
            if (value.Is == Scalar::Kind::Bool) flag = value.Flag;
            // Texts count as well, as far as ParseBool reads them.
            if (value.Is == Scalar::Kind::String) flag = ParseBool(*value.Text);
            if (!flag) return &type;
            *static_cast<bool*>(slot.Target) = *flag;
            return nullptr;
        }
        case TypeKind::String:
            // A null stands for an empty text.
            if (value.Is == Scalar::Kind::Null) {
                static_cast<std::string*>(slot.Target)->clear();
                return nullptr;
            }
            if (value.Is != Scalar::Kind::String) return &type;
            *static_cast<std::string*>(slot.Target) = std::move(*value.Text);
            return nullptr;
        case TypeKind::Integer:
        case TypeKind::Enum: {
            const auto& integer = type.As<IntegerType>();
            std::optional<int64_t> number;
            if (value.Is == Scalar::Kind::Integer) number = value.Signed;
            // An unsigned 64-bit value travels as the signed one with the same bits.
            const auto bits = static_cast<int64_t>(value.Unsigned);
            // 18446744073709551615 has the same bits as -1. An unsigned type takes it in that
            // form, and a signed one refuses it, as it would otherwise become a real -1.
            if (value.Is == Scalar::Kind::Unsigned && (bits >= 0 || !integer.IsSigned)) number = bits;
            // Texts are read only for 32-bit integers, never for an enumeration.
            const bool takesText = type.Kind == TypeKind::Integer && integer.Bits == 32;
            if (value.Is == Scalar::Kind::String && takesText) number = ParseInt(*value.Text);
            // The range is checked before Set, so a number that does not fit leaves the target as
            // it was.
            if (!number || !integer.Fits(*number)) return &type;
            integer.Set(slot.Target, *number);
            return nullptr;
        }
        case TypeKind::Float:
        case TypeKind::Double: {
            double number = value.Float;
            if (value.Is == Scalar::Kind::Integer) number = static_cast<double>(value.Signed);
            if (value.Is == Scalar::Kind::Unsigned) number = static_cast<double>(value.Unsigned);
            const bool isNumber = value.Is == Scalar::Kind::Integer || value.Is == Scalar::Kind::Unsigned ||
                                  value.Is == Scalar::Kind::Float;
            if (!isNumber) return &type;
            // A float takes an integer without the double in between, as rounding twice can miss
            // the nearest float. With IEEE rounding, 2^53 + 2^29 + 1 would become 2^53 by way of a
            // double, but becomes 2^53 + 2^30 directly.
            if (type.Kind == TypeKind::Double) {
                *static_cast<double*>(slot.Target) = number;
            } else if (value.Is == Scalar::Kind::Float) {
                *static_cast<float*>(slot.Target) = static_cast<float>(value.Float);
            } else {
                // As an integer converts to float directly, not through a double.
                *static_cast<float*>(slot.Target) = value.Is == Scalar::Kind::Integer
                                                        ? static_cast<float>(value.Signed)
                                                        : static_cast<float>(value.Unsigned);
            }
            return nullptr;
        }
        case TypeKind::Record: {
            const auto& record = type.As<RecordType>();
            // Only a wrapper can be written as a scalar, and its first field then takes the value.
            if (!record.IsWrapper) return &type;
            const Field& inner = record.Fields[0];
            return Store({&inner.Type(), inner.In(slot.Target)}, value);
        }
        case TypeKind::List:
            // Null empties a list, as it does a map below; other scalars do not fit either.
            if (value.Is != Scalar::Kind::Null) return &type;
            type.As<ListType>().Clear(slot.Target);
            return nullptr;
        case TypeKind::Map:
            if (value.Is != Scalar::Kind::Null) return &type;
            type.As<MapType>().Clear(slot.Target);
            return nullptr;
        case TypeKind::Optional:
        case TypeKind::Shared: {
            const auto& reference = type.As<ReferenceType>();
            if (value.Is == Scalar::Kind::Null) {
                reference.Reset(slot.Target);
                return nullptr;
            }
            // Without a "$type" there is no telling which record to make, so a scalar cannot fill
            // this reference.
            if (IsAbstractReference(type)) return &type;
            // The target has to exist before it can be filled, so it is made even if the value
            // then turns out not to fit.
            return Store({&reference.Target(), reference.Emplace(slot.Target)}, value);
        }
    }
    return nullptr;
}

void Filler::Begin(Container found) {
    if (!m_Stack.empty()) {
        Frame& top = m_Stack.back();
        if (top.Is() == FrameKind::Skip) {
            // Only the depth tells which end closes the skipped value. For [[1]] it goes 1, 2, 1,
            // 0, and at 0 the frame is popped.
            ++top.Depth;
            return;
        }
        if (top.Is() == FrameKind::Kinded) {
            // Depth 0 means that this container would itself be the value of "$type", which must
            // be a text.
            if (top.Depth == 0 && top.Kinded().Member == Pending::Kind)
                Refuse("a text", Named(found), PathOf(m_Stack.size() - 1, KindKey));
            // Counted for skipped members too, or a "$type" inside one would be taken for that of
            // the object itself.
            ++top.Depth;
            if (top.Kinded().Member != Pending::Buffer) return;
            return found == Container::Object ? top.Kinded().Buffer->BeginObject() : top.Kinded().Buffer->BeginArray();
        }
        if (top.Is() == FrameKind::Record && top.Record().RepeatsKind) {
            Refuse(Format("\"{0}\" again", top.Type->Name), Named(found), PathOf(m_Stack.size(), KindKey));
        }
    }
    const std::optional<Slot> slot = NextSlot();
    if (!slot) {
        // The whole value is passed over in one frame, which starts at 1 for the container that
        // has just begun.
        m_Stack.push_back({.Depth = 1, .Part = SkipPart{}});
        return;
    }
    Open(*slot, found);
}

void Filler::Open(Slot slot, Container found) {
    // If the guard takes the value itself, its tokens are passed over. The skip frame still ends
    // in Finished, so the container counts the value as read.
    if (m_Guard.TakesAnyKind && m_Guard.TakesAnyKind(*slot.Type, slot.Target, {})) {
        m_Stack.push_back({.Depth = 1, .Part = SkipPart{}});
        return;
    }
    const bool isObject = found == Container::Object;
    // Goes through wrappers and references until something opens a frame. `continue` goes one
    // level further in, while `break` only leaves the switch and so ends in the mismatch below.
    for (;;) {
        const Type& type = *slot.Type;
        switch (type.Kind) {
            case TypeKind::Record: {
                const auto& record = type.As<RecordType>();
                if (record.IsWrapper) {
                    slot = {&record.Fields[0].Type(), record.Fields[0].In(slot.Target)};
                    continue;
                }
                if (!isObject) break;
                // The record is not cleared: fields that the text does not name keep their values.
                // Lists and maps are emptied when they open.
                m_Stack.push_back(RecordFrame(record, slot.Target));
                return;
            }
            case TypeKind::List:
                if (isObject) break;
                type.As<ListType>().Clear(slot.Target);
                m_Stack.push_back({.Type = &type, .Target = slot.Target, .Part = ListPart{}});
                return;
            case TypeKind::Map: {
                if (!isObject) break;
                const auto& map = type.As<MapType>();
                map.Clear(slot.Target);
                m_Stack.push_back(
                    {.Type = &type, .Target = slot.Target, .Part = MapPart{.KeyScratch = map.Key().Create()}});
                return;
            }
            case TypeKind::Optional:
            case TypeKind::Shared: {
                const auto& reference = type.As<ReferenceType>();
                if (!IsAbstractReference(type)) {
                    slot = {&reference.Target(), reference.Emplace(slot.Target)};
                    continue;
                }
                if (!isObject) Mismatch(type, found);
                // The frame keeps the reference, not a record, since the record can be made only
                // when the kind is known.
                m_Stack.push_back({.Type = &type, .Target = slot.Target, .Part = KindedPart{}});
                return;
            }
            default: break;
        }
        Mismatch(type, found);
    }
}

void Filler::Mismatch(const Type& type, Container found) { Refuse(ExpectedOf(type), Named(found), PathHere()); }

void Filler::MakeAbsent(Slot slot) {
    const std::shared_ptr<void> fresh = slot.Type->Create();
    slot.Type->Assign(slot.Target, fresh.get());
}

void Filler::End(Container found) {
    Frame& top = m_Stack.back();
    // Falls through to Pop when the depth reaches 0, which is the end of the skipped value itself.
    if (top.Is() == FrameKind::Skip && --top.Depth > 0) return;
    if (top.Is() == FrameKind::Kinded) {
        // The object itself ends while its frame is still waiting, so no "$type" has come.
        if (top.Depth == 0) Refuse(AKindedObject, AnObject, PathOf(m_Stack.size() - 1));
        --top.Depth;
        if (top.Kinded().Member == Pending::Buffer)
            found == Container::Object ? top.Kinded().Buffer->EndObject() : top.Kinded().Buffer->EndArray();
        return;
    }
    // Pop comes first: a list takes back its elements there, so the hooks that Finished calls see
    // the whole list. `top` is no longer valid after it.
    Pop();
    if (!m_Stack.empty() && m_Stack.back().Is() == FrameKind::Kinded) return;
    Finished();
}

bool Filler::MarkSeen(Frame& record, const Field& field) {
    // The field's distance from the first one is its index, so it must be an element of this
    // record type's own Fields, not a copy.
    const auto index = static_cast<size_t>(&field - record.Type->As<RecordType>().Fields.data());
    std::vector<bool>& seen = record.Record().Seen;
    const bool wasSeen = seen[index];
    seen[index] = true;
    return wasSeen;
}

Filler::Frame Filler::RecordFrame(const RecordType& type, void* target, const RecordKind* kind) {
    std::vector<bool> seen;
    if (!m_SpareSeen.empty()) {
        seen = std::move(m_SpareSeen.back());
        m_SpareSeen.pop_back();
    }
    // Sets the size for this type and clears the flags of the record that used the list before.
    seen.assign(type.Fields.size(), false);
    return {.Type = &type, .Target = target, .Part = RecordPart{.Seen = std::move(seen), .ChosenKind = kind}};
}

void Filler::Pop() {
    Frame& top = m_Stack.back();
    if (top.Is() == FrameKind::List && top.List().Blocks)
        top.Type->As<ListType>().TakeBack(top.Target, top.List().Blocks);
    if (top.Is() == FrameKind::Record) m_SpareSeen.push_back(std::move(top.Record().Seen));
    m_Stack.pop_back();
}

void Filler::Key(std::string& key) {
    Frame& top = m_Stack.back();
    switch (top.Is()) {
        case FrameKind::Skip: return;
        case FrameKind::Kinded:
            // A key inside a member belongs to that member, whatever its name, and goes where the
            // member goes.
            if (top.Depth > 0) {
                if (top.Kinded().Member == Pending::Buffer) top.Kinded().Buffer->Key(key);
                return;
            }
            if (key == KindKey) {
                top.Kinded().Member = Pending::Kind;
            } else if (AnyKindHas(top.Type->As<ReferenceType>().Target().As<RecordType>(), key)) {
                top.Kinded().Member = Pending::Buffer;
                if (!top.Kinded().Buffer) {
                    // Opens the object that ChooseKind closes once the kind is known.
                    top.Kinded().Buffer = std::make_unique<JsonBuilder>();
                    top.Kinded().Buffer->BeginObject();
                }
                top.Kinded().Buffer->Key(key);
            } else {
                top.Kinded().Member = Pending::Skip;
            }
            return;
        case FrameKind::Record: {
            // The guard is asked first and can redirect even a key that names one of the record's
            // fields. Asking at every key also clears a slot left by a value that was passed over.
            top.Record().Extra =
                m_Guard.KeySlot ? m_Guard.KeySlot(top.Type->As<RecordType>(), top.Target, key) : std::nullopt;
            if (top.Record().Extra) {
                top.Record().Current = nullptr;
                top.Record().ExtraKey = key;
                top.Record().RepeatsKind = false;
                return;
            }
            top.Record().Current = top.Type->As<RecordType>().FindField(key);
            // A field that is itself named "$type" wins. A record that was not opened through a
            // kind passes the key over like other unknown ones.
            top.Record().RepeatsKind = !top.Record().Current && top.Record().ChosenKind && key == KindKey;
            // A repeated key counts as though the earlier ones were absent.
            if (top.Record().Current && MarkSeen(top, *top.Record().Current)) {
                // Since opening a record does not clear it, {"a": {"x": 1}, "a": {"y": 2}} would
                // otherwise leave x at 1 from the value that no longer counts.
                if (!top.Record().Defaults) top.Record().Defaults = top.Type->Create();
                top.Record().Current->Type().Assign(top.Record().Current->In(top.Target),
                                                    top.Record().Current->In(top.Record().Defaults.get()));
            }
            return;
        }
        case FrameKind::Map: return StartMapEntry(top, key);
        case FrameKind::List: return;
    }
}

void Filler::StartMapEntry(Frame& map, const std::string& key) {
    const auto& type = map.Type->As<MapType>();
    // Set before the key is read, so that a refusal of the key already names it in the path.
    map.Map().HasKey = true;
    map.Map().CurrentKey = key;

    // A key is read as its number when it has one, so that a text key of a map of numbers is refused as a text.
    std::string text = key;
    const std::optional<int64_t> number = type.Key().Kind == TypeKind::String ? std::nullopt : ParseLong(key);
    const Scalar keyValue = number ? Scalar{.Is = Scalar::Kind::Integer, .Signed = *number}
                                   : Scalar{.Is = Scalar::Kind::String, .Text = &text};
    if (const Type* misfit = Store({&type.Key(), map.Map().KeyScratch.get()}, keyValue))
        Refuse(ExpectedOf(*misfit), Quote(keyValue), PathHere());
    // The guard is asked only about keys the map lacks, before the entry is added, and is given
    // the size without it.
    if (m_Guard.KeyAdded && !type.Find(map.Target, map.Map().KeyScratch.get()))
        Guarded([&] { m_Guard.KeyAdded(type, type.Size(map.Target)); }, m_Stack.size() - 1);
    map.Map().CurrentValue = type.FindOrAdd(map.Target, map.Map().KeyScratch.get());

    // A repeated key finds the value the earlier one filled, so that value is made new before the
    // next one is read into it.
    if (!map.Map().SeenKeys.insert(key).second) MakeAbsent({&type.Value(), map.Map().CurrentValue});
}

void Filler::TakeKinded(Frame& frame, const Scalar& value) {
    // At depth 0 the scalar is the member's own value. Deeper down it belongs to an array or
    // object inside the member.
    if (frame.Depth == 0 && frame.Kinded().Member == Pending::Kind) return ChooseKind(value);
    if (frame.Kinded().Member != Pending::Buffer) return;
    switch (value.Is) {
        case Scalar::Kind::Null: return frame.Kinded().Buffer->Null();
        case Scalar::Kind::Bool: return frame.Kinded().Buffer->Bool(value.Flag);
        case Scalar::Kind::Integer: return frame.Kinded().Buffer->Integer(value.Signed);
        case Scalar::Kind::Unsigned: return frame.Kinded().Buffer->Unsigned(value.Unsigned);
        case Scalar::Kind::Float: return frame.Kinded().Buffer->Float(value.Float);
        case Scalar::Kind::String: return frame.Kinded().Buffer->String(*value.Text);
    }
}

/// The members that came before "$type" were held back, and are read now that their record exists.
void Filler::ChooseKind(const Scalar& name) {
    const std::string path = PathOf(m_Stack.size() - 1, KindKey);
    Frame& frame = m_Stack.back();
    const auto& reference = frame.Type->As<ReferenceType>();
    const auto& family = reference.Target().As<RecordType>();

    // A null passes as a text here and is looked up as an empty name.
    const bool isText = name.Is == Scalar::Kind::String || name.Is == Scalar::Kind::Null;
    if (!isText) Refuse("a text", Quote(name), path);
    const RecordKind* kind = family.FindKind(name.Is == Scalar::Kind::Null ? "" : *name.Text);
    if (!kind) Refuse(Format("a kind of {0}", family.Name), Quote(name), path);

    void* record = reference.Emplace(frame.Target, kind);
    // Taken out first, because the assignment to `frame` destroys the part that owns the buffer.
    std::unique_ptr<JsonBuilder> buffer = std::move(frame.Kinded().Buffer);
    // The record's frame takes the place of the waiting one, so the object's end will close it
    // like any other record.
    frame = RecordFrame(*kind->Type, record, kind);
    if (!buffer) return;

    buffer->EndObject();
    // The buffered members go through Key and the token calls as if they had come after "$type",
    // so hooks and checks apply to them as well. A member that only another kind has finds no
    // field here and is passed over.
    for (auto& [key, value] : buffer->Result().get_ref<Json::object_t&>()) {
        // Key takes a string it may change, while the keys of a JSON object are const.
        std::string copy = key;
        Key(copy);
        WalkJson(value, *this);
    }
}

/// Two "$type"s naming different kinds leave no telling which was meant.
void Filler::CheckRepeatedKind(Frame& record, const Scalar& name) {
    // Cleared first, so that the next value is not taken for a "$type" as well. The same name
    // given twice is accepted.
    record.Record().RepeatsKind = false;
    const std::string& kindName = record.Record().ChosenKind->Type->Name;
    if (name.Is != Scalar::Kind::String || *name.Text != kindName) {
        Refuse(Format("\"{0}\" again", kindName), Quote(name), PathOf(m_Stack.size(), KindKey));
    }
}

/// Sends a filler the value of one key of the object at the top, and nothing else of the text.
class MemberFilter final : public JsonSink {
public:
    MemberFilter(std::string_view key, const Type& type, void* target) : m_Key(key), m_Type(type), m_Target(target) {}

    bool Found() const { return m_Found; }

    void Null() override {
        Scalar([](JsonSink& sink) { sink.Null(); });
    }
    void Bool(bool value) override {
        Scalar([&](JsonSink& sink) { sink.Bool(value); });
    }
    void Integer(int64_t value) override {
        Scalar([&](JsonSink& sink) { sink.Integer(value); });
    }
    void Unsigned(uint64_t value) override {
        Scalar([&](JsonSink& sink) { sink.Unsigned(value); });
    }
    void Float(double value) override {
        Scalar([&](JsonSink& sink) { sink.Float(value); });
    }
    void String(std::string& value) override {
        Scalar([&](JsonSink& sink) { sink.String(value); });
    }
    void BeginObject() override {
        Begin([](JsonSink& sink) { sink.BeginObject(); });
    }
    void BeginArray() override {
        Begin([](JsonSink& sink) { sink.BeginArray(); });
    }
    void EndObject() override {
        End([](JsonSink& sink) { sink.EndObject(); });
    }
    void EndArray() override {
        End([](JsonSink& sink) { sink.EndArray(); });
    }

    void Key(std::string& key) override {
        // While the value is being read, the keys inside it are the filler's, even one equal to
        // m_Key.
        if (m_Filler) return m_Filler->Key(key);
        // At depth 1 the key belongs to the top object; the same name further down does not count.
        if (m_Depth != 1 || key != m_Key) return;
        // A repeated key counts as though the earlier ones were absent.
        if (m_Found) m_Type.Assign(m_Target, m_Type.Create().get());
        m_Found = true;
        m_Filler.emplace(m_Type, m_Target, m_Key, m_Guard);
    }

private:
    void Scalar(const auto& send) {
        // The text is a lone scalar, which has no members.
        if (m_Depth == 0) throw DataError("{0} is missing", m_Key);
        if (!m_Filler) return;
        send(*m_Filler);
        // At depth 1 the scalar was the member's whole value, so the filler is done. Inside an
        // array or object it stays for the tokens to come.
        if (m_Depth == 1) m_Filler.reset();
    }
    void Begin(const auto& send) {
        if (m_Filler) send(*m_Filler);
        // Raised even without a filler, so that keys in other members are not taken for those of
        // the top object.
        ++m_Depth;
    }
    void End(const auto& send) {
        // Lowered before the test, so the end that brings the depth back to 1 is the value's own.
        // It still reaches the filler, which is then dropped.
        --m_Depth;
        if (!m_Filler) return;
        send(*m_Filler);
        if (m_Depth == 1) m_Filler.reset();
    }

    std::string m_Key;
    const Type& m_Type;
    void* m_Target;
    // Empty, so no hook is called. It must stay above m_Filler, which refers to it and has to be
    // destroyed first.
    JsonGuard m_Guard;
    std::optional<Filler> m_Filler;  ///< While the value is read.
    size_t m_Depth = 0;
    bool m_Found = false;
};

}  // namespace

void ReadJsonMember(std::string_view text, std::string_view key, const Type& type, void* target) {
    MemberFilter filter(key, type, target);
    // Reads on to the end of the text after the member is found, so a fault further on is refused
    // too, by which time the target may already be filled.
    ParseJsonTokens(text, filter);
    if (!filter.Found()) throw DataError("{0} is missing", key);
}

// `feed` must send exactly one value, as the filler puts a second one over the first. The target
// is filled while `feed` runs, so an exception leaves it with what was stored up to then.
void ReadJsonTokens(const std::function<void(JsonSink&)>& feed, const Type& type, void* target, const JsonGuard& guard,
                    std::string_view path) {
    Filler filler(type, target, path, guard);
    feed(filler);
}

// Walks a built document through the same filler as text, so both follow the same rules and give
// the same refusals.
void ReadJson(const Json& json, const Type& type, void* target, std::string_view path) {
    ReadJsonTokens([&](JsonSink& sink) { WalkJson(json, sink); }, type, target, {}, path);
}

void ReadJsonText(std::string_view text, const Type& type, void* target, const JsonGuard& guard) {
    ReadJsonTokens([&](JsonSink& sink) { ParseJsonTokens(text, sink); }, type, target, guard);
}

// `end` is set inside the feed, since ReadJsonTokens returns nothing. If reading throws, the
// caller gets no position.
size_t ReadLeadingJsonText(std::string_view text, const Type& type, void* target, const JsonGuard& guard) {
    size_t end = 0;
    ReadJsonTokens([&](JsonSink& sink) { end = ParseJsonTokens(text, sink, /*mayHoldMore=*/true); }, type, target,
                   guard);
    return end;
}

}  // namespace tavro
