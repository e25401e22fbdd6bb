/*
 * Fills the sample records with values that are easy to lose in a codec, and names the concrete
 * kinds of `Animal`.
 */
#include "support/sample_records.h"

#include "core/type_of.h"

namespace tavro {
namespace {

std::shared_ptr<Parrot> ParrotSaying(const std::string& word) {
    auto parrot = std::make_shared<Parrot>();
    parrot->Words = {word};
    return parrot;
}

}  // namespace

RecordFamily FamilyOf(Tag<Animal>) { return MakeFamily<Animal, Wolf, Parrot>("Animal"); }

Zoo MakeZoo() {
    auto wolf = std::make_shared<Wolf>();
    wolf->Mood = Mood::Angry;
    wolf->Cubs.emplace_back();
    // Among them are a number beyond the signed range, a null animal, an unnamed mood, non-ASCII
    // text and an empty path. `Motto` is not set and so stays empty.
    return {
        .Seed = UINT64_MAX,
        .Open = true,
        .Gate = LVector2::Raw(1500, -2),
        .Prices = {{7, LFloat::Raw(2500)}, {-3, LFloat::EPSILON}},
        .Animals = {wolf, nullptr, ParrotSaying("嗨")},
        .Moods = {Mood::Furious, Mood{9}},
        .Paths = {{1, 2}, {}},
        .Mascot = ParrotSaying("hello"),
    };
}

}  // namespace tavro
