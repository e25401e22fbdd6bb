#include "core/reflection_utility.h"

#include "support/expectations.h"
#include "support/sample_records.h"

namespace tavro {

struct Cage {
    std::shared_ptr<Animal> Any;
    Wolf Guard;
    Wolf Hidden;
};
TAVRO_RECORD(Cage, Any, Guard, Hidden);

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Alive {};
struct Noisy {};
struct ITalker {};

std::vector<std::string> Names(const auto& found) {
    std::vector<std::string> names;
    for (const auto* item : found) names.push_back(item->Name);
    return names;
}

TEST(ReflectionUtility, FiltersTheRegisteredRecordsInOrder) {
    using Search = ReflectionUtility;
    Search::Register<Zoo>();
    Search::Register<Animal>({.Attributes = {typeid(Alive)}});
    Search::Register<Wolf>({.Attributes = {typeid(Noisy), typeid(ReflectionSearchIgnoreAttribute)}});
    Search::Register<Parrot>({.Interfaces = {typeid(ITalker)}, .Attributes = {typeid(Noisy)}});
    Search::Register<Cage>({.IgnoredFields = {"Any", "Hidden"}});

    EXPECT_THAT(Names(Search::GetTypes()),
                ElementsAre("Zoo", "LVector2", "LFloat", "Animal", "Wolf", "Parrot", "Cage"));
    EXPECT_THAT(Names(Search::GetAttriTypes(typeid(Alive), true)), ElementsAre("Wolf", "Parrot"));
    EXPECT_THAT(Search::GetAttriTypes(typeid(Alive), false), IsEmpty());
    EXPECT_THAT(Names(Search::GetSubTypes(typeid(Animal))), ElementsAre("Parrot"));
    EXPECT_THAT(Names(Search::GetSubTypes(typeid(Animal), typeid(Noisy))), ElementsAre("Parrot"));
    EXPECT_THAT(Search::GetSubTypes(typeid(Animal), typeid(Alive)), IsEmpty());
    EXPECT_THAT(Names(Search::GetInterfaces(typeid(Animal))), ElementsAre("Animal", "Wolf", "Parrot"));
    EXPECT_THAT(Names(Search::GetInterfaces(typeid(ITalker))), ElementsAre("Parrot"));
    EXPECT_THAT(Names(Search::GetFieldsOfType(RecordTypeOf<Cage>(), typeid(Animal))), ElementsAre("Any", "Guard"));
}

}  // namespace
}  // namespace tavro
