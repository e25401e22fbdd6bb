#pragma once

#include <string_view>
#include <vector>

#include "core/enum.h"

/// Lists a record's fields, once and in order. JSON, replay files, script bindings, deep copy and comparison all work
/// from this list (see core/type.h). Use it after the struct, at namespace scope:
///
///     TAVRO_RECORD(BgLayerInfo, Height, MoveSpeedRatio, FollowCameraRatio, FollowCameraScale);
///
/// A field is a bool, an integer, a float, a string, a TAVRO_ENUM, another record, or a std::vector, OrderedMap,
/// std::optional or std::shared_ptr of such. Wrap one in Property or Named when it is stored under another name.
/// The macro costs next to nothing to compile until a codec is asked for the record.
#define TAVRO_RECORD(Record, ...)                                                       \
    struct Record##Description : Record {                                               \
        void TavroListFields(auto&& list) { list(#Record, #__VA_ARGS__, __VA_ARGS__); } \
    };                                                                                  \
    Record##Description* DescriptionOf(::tavro::Tag<Record>)

/// Declares that a shared_ptr to the abstract `Base` holds one of several kinds of record, told apart by name
/// ("$type" in JSON). A source file lists the kinds:
///
///     RecordFamily FamilyOf(Tag<BaseInfo>) { return MakeFamily<BaseInfo, LevelInfo, EnemyInfo>("BaseInfo"); }
#define TAVRO_RECORD_FAMILY(Base) ::tavro::RecordFamily FamilyOf(::tavro::Tag<Base>)

namespace tavro {

template <class T>
struct Tag {};

struct RecordFamily;

template <class T>
concept DescribedRecord = requires { DescriptionOf(Tag<T>{}); };

/// Marks a field that replay files store as a property, under the name "<Field>k__BackingField".
template <class T>
struct Property {
    explicit Property(T& field) : Field(field) {}
    T& Field;
};

/// Gives a field, or a member of one, another name everywhere: Named("_x", x._val).
template <class T>
struct Named {
    Named(std::string_view name, T& field) : Name(name), Field(field) {}
    std::string_view Name;
    T& Field;
};

}  // namespace tavro
