#include "core/type.h"

#include <algorithm>

#include "core/error.h"
#include "core/type_of.h"

namespace tavro {

const Type& Type::Dereferenced() const {
    return Kind == TypeKind::Optional || Kind == TypeKind::Shared ? As<ReferenceType>().Target() : *this;
}

bool IntegerType::Fits(int64_t value) const {
    if (Bits == 64) return true;
    const int64_t count = int64_t{1} << Bits;
    return IsSigned ? value >= -count / 2 && value < count / 2 : value >= 0 && value < count;
}

const Field* RecordType::FindField(std::string_view name) const {
    const auto found = m_FieldIndex.find(name);
    if (found == m_FieldIndex.end() || found->second >= Fields.size()) return nullptr;
    const Field& field = Fields[found->second];
    return field.Name == name ? &field : nullptr;
}

void RecordType::IndexFields() {
    m_FieldIndex.clear();
    for (size_t i = 0; i < Fields.size(); ++i) m_FieldIndex.try_emplace(Fields[i].Name, i);
}

const RecordKind* RecordType::FindKind(std::string_view name) const {
    const auto found = std::ranges::find_if(Kinds, [&](const RecordKind& kind) { return kind.Type->Name == name; });
    return found != Kinds.end() ? &*found : nullptr;
}

ConstObject RecordType::MostDerived(const void* address) const {
    if (!IsAbstract()) return {this, address};
    for (const RecordKind& kind : Kinds) {
        if (const void* derived = kind.FromBase(address)) return {kind.Type, derived};
    }
    throw DataError("an unknown kind of {0}", Name);
}

ConstObject ReferenceType::Held(const void* reference) const {
    const Type& target = Target();
    const void* address = Get(reference);
    if (address && target.Kind == TypeKind::Record) return target.As<RecordType>().MostDerived(address);
    return {&target, address};
}

void* ReferenceType::Emplace(void* reference, const RecordKind* kind) const {
    if (Kind == TypeKind::Optional) return EmplaceOptional(reference);

    const std::shared_ptr<void> value = kind ? kind->Type->Create() : Target().Create();
    SetShared(reference, kind ? std::shared_ptr<void>(value, kind->ToBase(value.get())) : value);
    return value.get();
}

namespace detail {
namespace {

/// Removes the first item of a comma-separated list; commas inside parentheses do not count.
std::string_view TakeItem(std::string_view& list) {
    size_t end = 0;
    for (int depth = 0; end < list.size() && (depth > 0 || list[end] != ','); ++end) {
        depth += (list[end] == '(') - (list[end] == ')');
    }
    const std::string_view item = list.substr(0, end);
    list.remove_prefix(std::min(end + 1, list.size()));
    return Trim(item);
}

std::string_view WithinParentheses(std::string_view item) {
    const size_t start = item.find('(') + 1;
    return Trim(item.substr(start, item.rfind(')') - start));
}

}  // namespace

std::vector<Field> MakeFields(const void* record, std::string_view written, std::span<const ListedField> listed) {
    std::vector<Field> fields;
    for (const ListedField& field : listed) {
        const std::string_view item = TakeItem(written);
        const std::string name(field.IsProperty ? WithinParentheses(item) : field.Name.empty() ? item : field.Name);
        fields.push_back({
            .Name = name,
            .StoredName = field.IsProperty ? Format("<{0}>k__BackingField", name) : name,
            .Type = field.Type,
            .Offset = static_cast<const char*>(field.Address) - static_cast<const char*>(record),
        });
    }
    return fields;
}

}  // namespace detail
}  // namespace tavro
