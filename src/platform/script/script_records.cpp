/*
 * Carries described C++ values to and from Lua, going by the kind of their Type. On the way out,
 * PushPart copies plain values and wraps records, lists and maps in handles whose Finder repeats
 * the path from the parent. On the way in, ReadDescribed builds a separate value through the
 * recursive Fill, and only a complete value is assigned to the target, so a failed conversion
 * leaves the target as it was. GetDescribed and SetDescribed expect the key at stack index 2 and a
 * new value at 3. The steps capture types and fields by reference or pointer, so descriptions must
 * outlive the handles made from them.
 */
#include "core/deep_copy.h"
#include "platform/script/interpreter.h"

// Records bind themselves from their descriptions. What a script gets of a field is a live view, which finds the
// field anew at each use, since a list that grows moves its elements.

namespace tavro {
namespace {

constexpr int MaxDepth = 100;

/// Finds a value inside its parent; null once it is no longer there.
using Step = std::function<const void*(const void* parent)>;

// Null for a class bound without a description, so callers must test it before they look at the
// kind.
const Type* TypeHeldBy(const ScriptHandle& handle) { return handle.Class->Description; }

// From C++ to Lua.

void PushShared(ScriptStack& stack, const ReferenceType& type, const void* reference, bool isConst) {
    // Held gives a type along with the address, and the handle's class comes from that type, not
    // from the one the reference declares.
    const ConstObject held = type.Held(reference);
    if (!held.Address) return stack.PushNil();
    // This handle needs no Finder: it owns a share of the object, so it stays usable after the
    // parent record has moved or gone. It is read-only when either the parent or the reference
    // type is.
    stack.PushHandle({
        .Class = &Interpreter::Of(stack.Thread).ClassOf(*held.Type),
        .Address = const_cast<void*>(held.Address),
        .Owner = type.GetShared(reference),
        .IsConst = isConst || type.IsConst,
    });
}

void PushPart(ScriptStack& stack, const ScriptHandle& parent, const Type& type, const Step& step) {
    // The step runs once here, to tell an absent part from a present one and to read plain values.
    // Those reach the script as copies, so a later change to the field does not show in them.
    const ConstObject value{&type, step(RequireObject(parent))};
    if (!value.Address) return stack.PushNil();

    switch (type.Kind) {
        case TypeKind::Bool: return stack.PushBool(value.As<bool>());
        case TypeKind::Float: return stack.PushNumber(value.As<float>());
        case TypeKind::Double: return stack.PushNumber(value.As<double>());
        case TypeKind::String: return stack.PushString(value.As<std::string>());
        case TypeKind::Integer:
        case TypeKind::Enum: return stack.PushInteger(type.As<IntegerType>().Get(value.Address));
        case TypeKind::Shared: return PushShared(stack, type.As<ReferenceType>(), value.Address, parent.IsConst);
        case TypeKind::Optional:
            // An optional adds no level for the script: the target is pushed in its place, with a
            // step that looks through the optional at each use. Emptying the optional later makes
            // that step give null, and so the handle made from it.
            return PushPart(stack, parent, type.As<ReferenceType>().Target(), [&type, step](const void* outer) {
                const void* optional = step(outer);
                return optional ? type.As<ReferenceType>().Get(optional) : nullptr;
            });
        case TypeKind::Record:
        case TypeKind::List:
        case TypeKind::Map: break;
    }
    // Parent and step are captured by value, because the handle outlives this call. The copied
    // parent brings its own Owner and Finder, so for a.b.c the Finder of c asks that of b, which
    // asks a; a null anywhere along the way ends in null.
    const auto find = [parent, step] {
        const void* outer = parent.Locate();
        return outer ? const_cast<void*>(step(outer)) : nullptr;
    };
    stack.PushHandle(
        {.Class = &Interpreter::Of(stack.Thread).ClassOf(type), .Finder = find, .IsConst = parent.IsConst});
}

// From Lua to C++.

void Fill(ScriptStack& stack, int index, const Type& type, void* target, int depth);

// ReadObject and ShareObject take a ClassKey, so this goes from the description to its bound class
// and takes the id from there.
ClassKey KeyOf(const ScriptStack& stack, const Type& type) { return {Interpreter::Of(stack.Thread).ClassOf(type).Id}; }

void FillInteger(ScriptStack& stack, int index, const IntegerType& type, void* target) {
    // Reads with the full 64-bit range, so that the refusal comes from Fits and names the width:
    // 300 for an 8-bit type gives "300 does not fit in 8 bits".
    const int64_t value = stack.ReadInteger(index, INT64_MIN, INT64_MAX);
    if (!type.Fits(value)) throw ScriptError("{0} does not fit in {1} bits", value, type.Bits);
    type.Set(target, value);
}

void FillRecord(ScriptStack& stack, int table, const RecordType& type, void* record, int depth) {
    stack.ForEachEntry(table, [&](int key, int value) {
        // Members that the table leaves out keep what the record already holds. An unknown name is
        // an error, and so is a key that is not text, since ReadString refuses it.
        const Field* field = type.FindField(stack.ReadString(key));
        if (!field) throw ScriptError("{0} has no member '{1}'", type.Name, stack.ReadString(key));
        Fill(stack, value, field->Type(), field->In(record), depth);
    });
}

void FillList(ScriptStack& stack, int table, const ListType& type, void* list, int depth) {
    type.Clear(list);
    // Each item is appended first and then filled in place, which spares a temporary. If Fill
    // throws, a half-filled item stays behind, which is harmless only because the list belongs to
    // a value still being built.
    stack.ForEachItem(table, [&](int item) { Fill(stack, item, type.Element(), type.Append(list), depth); });
}

void FillMap(ScriptStack& stack, int table, const MapType& type, void* map, int depth) {
    type.Clear(map);
    stack.ForEachEntry(table, [&](int key, int value) {
        // The key is read as a value of its own before the entry is looked up, and its depth
        // counts from 0 again. The value is then filled inside the map.
        Fill(stack, value, type.Value(), type.FindOrAdd(map, ReadDescribed(stack, key, type.Key()).get()), depth);
    });
}

void FillReference(ScriptStack& stack, int index, const ReferenceType& type, void* reference, int depth) {
    const Type& target = type.Target();
    // A script's false stands for "nothing" too, since an absent list item is handed out as false
    // and StoreEntry writes nil as false. For an optional bool, false must remain a value, hence
    // the test of the target's kind below.
    const bool isFalse = stack.KindAt(index) == ScriptKind::Bool && !stack.ReadBool(index);
    if (stack.KindAt(index) == ScriptKind::Nil || (isFalse && target.Kind != TypeKind::Bool))
        return type.Reset(reference);

    // A table can become a new object only if the target type can be created. Otherwise it goes on
    // to ShareObject, where a conversion of the class may still accept it.
    const bool isFromTable = stack.KindAt(index) == ScriptKind::Table && target.Create;
    if (type.Kind == TypeKind::Optional || isFromTable)
        return Fill(stack, index, target, type.Emplace(reference), depth);
    // A reference that allows changes asks for an object that may be written. For a read-only
    // handle ShareObject then returns a copy, so the original cannot be changed through this
    // reference.
    type.SetShared(reference, stack.ShareObject(index, KeyOf(stack, target), !type.IsConst));
}

void Fill(ScriptStack& stack, int index, const Type& type, void* target, int depth) {
    // Stops a table that contains itself before the C++ stack runs out. References count as levels
    // of their own: records nested through shared fields are filled at depths 1, 3, 5 and so on,
    // so the 50th is at 99 and the 51st, at 101, is refused.
    if (++depth > MaxDepth) throw ScriptError("tables are nested more than {0} deep", MaxDepth);

    const bool isTable = stack.KindAt(index) == ScriptKind::Table;
    switch (type.Kind) {
        case TypeKind::Bool: *static_cast<bool*>(target) = stack.ReadBool(index); return;
        case TypeKind::Float: *static_cast<float*>(target) = static_cast<float>(stack.ReadNumber(index)); return;
        case TypeKind::Double: *static_cast<double*>(target) = stack.ReadNumber(index); return;
        case TypeKind::String: *static_cast<std::string*>(target) = stack.ReadString(index); return;
        case TypeKind::Integer:
        case TypeKind::Enum: return FillInteger(stack, index, type.As<IntegerType>(), target);
        case TypeKind::Optional:
        case TypeKind::Shared: return FillReference(stack, index, type.As<ReferenceType>(), target, depth);
        case TypeKind::Record:
            if (isTable) return FillRecord(stack, index, type.As<RecordType>(), target, depth);
            break;
        case TypeKind::List:
            if (isTable) return FillList(stack, index, type.As<ListType>(), target, depth);
            break;
        case TypeKind::Map:
            if (isTable) return FillMap(stack, index, type.As<MapType>(), target, depth);
            break;
    }
    // Not a table, so it must be an object of the class or convert to one. ReadObject comes first
    // because it may replace the value at the index with the converted object; only after that is
    // HandleAt sure to find a handle.
    const void* source = stack.ReadObject(index, KeyOf(stack, type), false);
    CopyDescribed(*stack.HandleAt(index), {&type, source}, target);
}

void* ForWriting(const ScriptHandle& handle) {
    // The writes to held objects in the functions below pass through here, so a read-only handle
    // is refused before its object is looked up.
    if (handle.IsConst) throw ScriptError("this {0} cannot be changed", handle.Class->Name);
    return RequireObject(handle);
}

// Lists count from 1, as Lua's do.

const ListType& ListAt(const ScriptStack& stack, int index) {
    // A script can call a list operation with anything as its first argument, so the list is
    // checked here and not taken for granted.
    const ScriptHandle* handle = stack.HandleAt(index);
    const Type* type = handle ? TypeHeldBy(*handle) : nullptr;
    if (!type || type->Kind != TypeKind::List) stack.Refuse(index, "a list");
    return type->As<ListType>();
}

size_t ReadPosition(const ScriptStack& stack, int index, size_t count) {
    // Turns 1 .. count into 0 .. count - 1. With a count of 0 the range is empty, so any position
    // is refused.
    return stack.ReadInteger(index, 1, static_cast<int64_t>(count)) - 1;
}

int AddItem(ScriptStack& stack) {
    const ListType& type = ListAt(stack, 1);
    // The item is read into a value of its own before the list grows. Adding a list's own first
    // item would otherwise copy from an element that Append may just have moved.
    const std::shared_ptr<void> item = ReadDescribed(stack, 2, type.Element());
    type.Element().Assign(type.Append(ForWriting(*stack.HandleAt(1))), item.get());
    return 0;
}

int RemoveItemAt(ScriptStack& stack) {
    const ListType& type = ListAt(stack, 1);
    // The list is located before the position is read, since its size is the upper bound for that
    // position.
    void* list = ForWriting(*stack.HandleAt(1));
    type.Erase(list, ReadPosition(stack, 2, type.Size(list)));
    return 0;
}

int ClearItems(ScriptStack& stack) {
    const ListType& type = ListAt(stack, 1);
    type.Clear(ForWriting(*stack.HandleAt(1)));
    return 0;
}

bool PushListOperation(ScriptStack& stack, std::string_view name) {
    // Pushes the function and returns true, or for an unknown name pushes nothing and returns
    // false. GetDescribed passes that result on.
    const lua_CFunction operation = name == "Add"        ? LuaFunction<AddItem>
                                    : name == "RemoveAt" ? LuaFunction<RemoveItemAt>
                                    : name == "Clear"    ? LuaFunction<ClearItems>
                                                         : nullptr;
    if (operation) lua_pushcfunction(stack.Thread, operation);
    return operation;
}

bool GetOfList(ScriptStack& stack, const ScriptHandle& handle, const ListType& type) {
    if (stack.KindAt(2) == ScriptKind::String) return PushListOperation(stack, stack.ReadString(2));

    // Any integer may be asked for. Position 0 wraps round to the largest size_t and fails the
    // test against the size, as other positions outside the list do, and so reads as nil, which is
    // what ends an ipairs loop.
    const auto position = static_cast<size_t>(stack.ReadInteger(2, INT64_MIN, INT64_MAX)) - 1;
    PushPart(stack, handle, type.Element(), [&type, position](const void* list) {
        return position < type.Size(list) ? type.At(list, position) : nullptr;
    });
    // An absent item reads as false, so that ipairs goes on past it.
    if (lua_isnil(stack.Thread, -1) && position < type.Size(RequireObject(handle))) {
        lua_pop(stack.Thread, 1);
        stack.PushBool(false);
    }
    return true;
}

void SetOfList(ScriptStack& stack, const ScriptHandle& handle, const ListType& type) {
    const std::shared_ptr<void> item = ReadDescribed(stack, 3, type.Element());
    void* list = ForWriting(handle);
    // One past the end is allowed and appends: in a list of 3, position 4 becomes 3, which equals
    // the size. Position 5 is refused, so no gap can arise.
    const size_t position = ReadPosition(stack, 2, type.Size(list) + 1);
    void* place = position == type.Size(list) ? type.Append(list) : const_cast<void*>(type.At(list, position));
    type.Element().Assign(place, item.get());
}

void SetOfMap(ScriptStack& stack, const ScriptHandle& handle, const MapType& type) {
    const std::shared_ptr<void> key = ReadDescribed(stack, 2, type.Key());
    // Assigning nil removes the entry, as in a Lua table.
    if (stack.KindAt(3) == ScriptKind::Nil) {
        type.Remove(ForWriting(handle), key.get());
        return;
    }
    const std::shared_ptr<void> value = ReadDescribed(stack, 3, type.Value());
    type.Value().Assign(type.FindOrAdd(ForWriting(handle), key.get()), value.get());
}

const Field* FieldAtKey(const ScriptStack& stack, const Type& type) {
    // The kind is tested before the key is read, because ReadString would raise an error where "no
    // such field" is the answer wanted.
    const bool canHaveIt = type.Kind == TypeKind::Record && stack.KindAt(2) == ScriptKind::String;
    return canHaveIt ? type.As<RecordType>().FindField(stack.ReadString(2)) : nullptr;
}

}  // namespace

// Returns true with exactly one value pushed, or false with nothing pushed when the description
// does not know the key. A map answers every key it can read, with nil for one it lacks.
bool GetDescribed(ScriptStack& stack, const ScriptHandle& handle) {
    const Type* type = TypeHeldBy(handle);
    if (!type) return false;
    if (type->Kind == TypeKind::List) return GetOfList(stack, handle, type->As<ListType>());

    if (type->Kind == TypeKind::Map) {
        const auto& map = type->As<MapType>();
        const std::shared_ptr<void> key = ReadDescribed(stack, 2, map.Key());
        // The step shares ownership of the key, so a handle to a map's value can look its entry up
        // again long after this call.
        PushPart(stack, handle, map.Value(), [&map, key](const void* entries) { return map.Find(entries, key.get()); });
        return true;
    }
    const Field* field = FieldAtKey(stack, *type);
    if (field) PushPart(stack, handle, field->Type(), [field](const void* record) { return field->In(record); });
    return field;
}

// Returns false, with nothing changed, when the class has no description or the key names no
// field. Other refusals are raised as errors.
bool SetDescribed(ScriptStack& stack, const ScriptHandle& handle) {
    const Type* type = TypeHeldBy(handle);
    if (!type) return false;

    if (type->Kind == TypeKind::List) {
        SetOfList(stack, handle, type->As<ListType>());
    } else if (type->Kind == TypeKind::Map) {
        SetOfMap(stack, handle, type->As<MapType>());
    } else if (const Field* field = FieldAtKey(stack, *type)) {
        // Read in full before the record is located for writing, so a value that does not convert
        // changes nothing.
        const std::shared_ptr<void> value = ReadDescribed(stack, 3, field->Type());
        field->Type().Assign(field->In(ForWriting(handle)), value.get());
    } else {
        return false;
    }
    return true;
}

// ForEachItem dereferences the result for lists without a test, so a list must always give a size
// here.
std::optional<size_t> SizeOfDescribed(const ScriptHandle& handle) {
    const Type* type = TypeHeldBy(handle);
    if (type && type->Kind == TypeKind::List) return type->As<ListType>().Size(RequireObject(handle));
    if (type && type->Kind == TypeKind::Map) return type->As<MapType>().Size(RequireObject(handle));
    return std::nullopt;
}

// Takes a position from 0 that lies below SizeOfDescribed, and only for a list or a map: whatever
// is not a list is treated as a map. Position 0 of a list gives key 1; for a map it gives the key
// of its entry there.
void PushKeyOfDescribed(ScriptStack& stack, const ScriptHandle& handle, size_t position) {
    if (TypeHeldBy(handle)->Kind == TypeKind::List) return stack.PushInteger(static_cast<int64_t>(position) + 1);

    const auto& map = TypeHeldBy(handle)->As<MapType>();
    PushPart(stack, handle, map.Key(), [&map, position](const void* entries) { return map.At(entries, position).Key; });
}

void CopyDescribed(const ScriptHandle& handle, ConstObject source, void* target) {
    // A plain assignment would share the objects that a read-only record refers to, and they could
    // then be changed through the copy. A class with Copy is the exception: PushHandle marks its
    // handles read-only although each holds its own copy, so that mark says nothing about the
    // source.
    const bool isReadOnlyRecord = handle.IsConst && !handle.Class->Copy;
    isReadOnlyRecord ? DeepCopyInto(target, source) : source.Type->Assign(target, source.Address);
}

std::shared_ptr<void> ReadDescribed(ScriptStack& stack, int index, const Type& type) {
    // Starts from a newly created value, which is where members missing from a script's table get
    // their contents. If Fill throws, the unfinished value is dropped and no caller sees it.
    const std::shared_ptr<void> value = type.Create();
    Fill(stack, index, type, value.get(), 0);
    return value;
}

}  // namespace tavro
