/*
 * Declares a small family of records with nested, optional, shared and polymorphic fields, which
 * `MakeZoo` fills.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ordered_map.h"
#include "core/record.h"
#include "math/lvector2.h"

// Records that between them have every kind of field, for testing the codecs.

namespace tavro {

// `Calm` is 0 and `Furious` is 6, each one more than the value before.
TAVRO_ENUM(Mood, Asleep = -1, Calm, Angry = 5, Furious, );

struct Animal {
    virtual ~Animal() = default;
    virtual int32_t Legs() const = 0;
};
// `FamilyOf` in sample_records.cpp lists the concrete kinds, so a new one belongs there too.
TAVRO_RECORD_FAMILY(Animal);

struct Wolf : Animal {
    int32_t Legs() const override { return 4; }

    // The type is qualified because the field hides its name.
    tavro::Mood Mood = Mood::Calm;
    // A record that contains its own type.
    std::vector<Wolf> Cubs;
};
TAVRO_RECORD(Wolf, Mood, Cubs);

struct Parrot : Animal {
    int32_t Legs() const override { return 2; }

    std::vector<std::string> Words;
};
TAVRO_RECORD(Parrot, Words);

struct Zoo {
    uint64_t Seed = 0;
    bool Open = false;
    std::optional<std::string> Motto;
    LVector2 Gate = LVector2::one;
    OrderedMap<int32_t, LFloat> Prices;
    std::vector<std::shared_ptr<const Animal>> Animals;
    std::vector<Mood> Moods;
    std::vector<std::vector<int32_t>> Paths;
    std::shared_ptr<Parrot> Mascot;
};
TAVRO_RECORD(Zoo, Property(Seed), Open, Motto, Gate, Prices, Animals, Moods, Paths, Mascot);

Zoo MakeZoo();

}  // namespace tavro
