/*
 * Holds one simulated fight for the actor tests, with a log capture, a recording view and a second
 * random generator beside it. Tests prepare data, start the fight, step it and read the outcome
 * from entities, statistics or recorded calls. To foresee random results they seed the fight and
 * `Dice` alike, then make the same draws from `Dice` in the same order.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fight/systems/data_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "support/log_capture.h"
#include "support/recording_entity_view.h"
#include "support/test_fight.h"

namespace tavro {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ActorTest : public ::testing::Test {
protected:
    static constexpr LFloat TickLength = LFloat::Raw(TestFight::TickMs);
    static constexpr int32_t MarkerPropId = 900;

    ActorTest() { Fight.AddProp(MarkerPropId, PropType::None); }

    HeroSystem& Heroes() const { return *Fight.World().HeroSystem; }
    LevelSystem& Level() const { return *Fight.World().LevelSystem; }
    DataSystem& Statistics() const { return *Fight.World().DataSystem; }

    /// A skill whose every cast shows in `MarkedCasts`.
    SkillPartInfo& AddMarkerSkill(int32_t id, SkillTriggerType trigger) {
        // The returned reference is to the stored part, not to this local, so a test can still
        // change the skill through it.
        SkillPartInfo part;
        part.TriggerType = trigger;
        part.ResultType = SkillResultType::ReleasePropAt;
        part.ResultSelector = MarkerPropId;
        return Fight.AddSkill(id, {part}).SkillPartInfoList.front();
    }
    int32_t MarkedCasts() const { return Statistics().GetPropCreateCount(MarkerPropId); }

    /// Seeds the fight's generator, and `Dice` alike, so that a test can work out the draws that are to come.
    void SeedDice(uint64_t seed = 12345) {
        Fight.Random().InitSeed(seed);
        Dice.InitSeed(seed);
    }

    // Both generators restart from one seed, then the fight's next value is looked for in `Dice`;
    // the values passed over are the draws made. After 3 draws the fight yields its fourth value,
    // which `Dice` reaches after 3 misses.
    int32_t DrawsDuring(const std::function<void()>& action) {
        SeedDice();
        action();
        const uint32_t next = Fight.Random().Next();
        int32_t draws = 0;
        while (Dice.Next() != next) ++draws;
        return draws;
    }
    int32_t DrawsInTicks(int32_t ticks) {
        return DrawsDuring([&] { Fight.Step(ticks); });
    }

    /// What `read` gives after each of the next ticks.
    template <class Read>
    auto OverTicks(int32_t ticks, Read read) {
        std::vector<decltype(read())> values;
        for (int32_t i = 0; i < ticks; ++i) {
            Fight.Step();
            values.push_back(read());
        }
        return values;
    }

    static std::string DumpOf(const BaseEntity& entity) {
        std::string text;
        entity.DumpStr(text, "");
        return text;
    }
    static int32_t HashOf(const BaseEntity& entity) {
        int32_t idx = 0;
        return entity.GetHash(idx);
    }

    // Built before `Fight` and destroyed after it. `Tuning` and `View` are bound to parts of
    // `Fight` and so have to follow it.
    LogCapture Logs;
    TestFight Fight;
    FightConfig& Tuning = Fight.Tuning;
    RecordingEntityView View{Fight.Calls};
    RandomService Dice;
};

}  // namespace tavro
