#include "presentation/fight_wait.h"

#include <gmock/gmock.h>

#include <vector>

namespace tavro {
namespace {

using Stage = FightWait::Stage;
using Wait = FightWait::Wait;
using namespace std::chrono_literals;

/// From that time on, the client's fight is at that stage.
struct Step {
    std::chrono::milliseconds At;
    FightWait::Stage Is;
};

struct Case {
    const char* Name;
    bool IsForTwo;
    std::vector<Step> Steps;
    /// What is overdue at each of these times, the last step's stage lasting until then.
    std::vector<std::pair<std::chrono::milliseconds, Wait>> Expected;
};

/// What is overdue at `at`, watched every 100 ms from the start, as frames would.
Wait OverdueAt(const Case& test, std::chrono::milliseconds at) {
    FightWait wait(FightWait::Clock::time_point{}, test.IsForTwo);
    for (std::chrono::milliseconds now{0};; now = std::min(now + 100ms, at)) {
        Stage stage = Stage::Before;
        for (const Step& step : test.Steps) {
            if (step.At <= now) stage = step.Is;
        }
        wait.Watch(stage, FightWait::Clock::time_point{} + now);
        if (now == at) return wait.Overdue();
    }
}

TEST(FightWait, BoundsEachWaitFromWhenItBegan) {
    const std::vector<Case> cases = {
        {"a fight for one", false, {}, {{30'000ms, Wait::Nothing}, {30'100ms, Wait::Fight}}},
        {"a fight for one that runs", false, {{2s, Stage::Runs}}, {{200s, Wait::Nothing}}},
        {"a fight that has ended", true, {{2s, Stage::Runs}, {40s, Stage::Ended}}, {{200s, Wait::Nothing}}},
        // A client that comes while two fight waits for a seat longer than for a fight.
        {"a seat", true, {}, {{31s, Wait::Nothing}, {90'000ms, Wait::Nothing}, {90'100ms, Wait::Seat}}},
        {"a first player's partner",
         true,
         {{1s, Stage::WaitsForAPartner}},
         {{31'000ms, Wait::Nothing}, {31'100ms, Wait::Partner}}},
        // However long it waited for its seat.
        {"the partner of one seated after 80 s",
         true,
         {{80s, Stage::WaitsForAPartner}},
         {{110'000ms, Wait::Nothing}, {110'100ms, Wait::Partner}}},
        // A fight that begins ends the wait.
        {"a partner who comes", true, {{1s, Stage::WaitsForAPartner}, {20s, Stage::Runs}}, {{200s, Wait::Nothing}}},
        // Lost at 60 s: it waits for a seat again, from then.
        {"a seat after a fight lost",
         true,
         {{1s, Stage::Runs}, {60s, Stage::Before}},
         {{150'000ms, Wait::Nothing}, {150'100ms, Wait::Seat}}},
        {"a fight for one after one lost",
         false,
         {{1s, Stage::Runs}, {60s, Stage::Before}},
         {{90'000ms, Wait::Nothing}, {90'100ms, Wait::Fight}}},
        // Seated again, in a fresh fight: from that seat.
        {"a partner after a fight lost",
         true,
         {{1s, Stage::Runs}, {60s, Stage::Before}, {65s, Stage::WaitsForAPartner}},
         {{95'000ms, Wait::Nothing}, {95'100ms, Wait::Partner}}},
        // A seat lost before the fight began: the wait for a seat goes on from where it was.
        {"a seat lost while waiting for a partner",
         true,
         {{1s, Stage::WaitsForAPartner}, {20s, Stage::Before}, {50s, Stage::WaitsForAPartner}, {60s, Stage::Before}},
         {{90'000ms, Wait::Nothing}, {90'100ms, Wait::Seat}}},
        {"a partner after a seat lost",
         true,
         {{1s, Stage::WaitsForAPartner}, {20s, Stage::Before}, {50s, Stage::WaitsForAPartner}},
         {{80'000ms, Wait::Nothing}, {80'100ms, Wait::Partner}}},
    };
    for (const Case& test : cases) {
        for (const auto& [at, expected] : test.Expected) {
            EXPECT_EQ(OverdueAt(test, at), expected) << test.Name << ", at " << at.count() << " ms";
        }
    }
}

// A client stopped in its fight for longer than any wait, as with SIGSTOP, has not waited: the wait counts from the
// first frame that finds the fight lost.
TEST(FightWait, CountsAWaitAfterAFightLostFromTheFrameThatFindsItSo) {
    FightWait wait(FightWait::Clock::time_point{}, true);
    wait.Watch(Stage::Runs, FightWait::Clock::time_point{} + 1s);
    wait.Watch(Stage::Before, FightWait::Clock::time_point{} + 200s);
    wait.Watch(Stage::Before, FightWait::Clock::time_point{} + 289s);
    EXPECT_EQ(wait.Overdue(), Wait::Nothing);
    wait.Watch(Stage::Before, FightWait::Clock::time_point{} + 291s);
    EXPECT_EQ(wait.Overdue(), Wait::Seat);
}

TEST(FightWait, TellsHowToJoinOnceTheFirstWaitForAPartnerHasLastedASecond) {
    FightWait wait(FightWait::Clock::time_point{}, true);
    std::vector<bool> told;
    const auto watch = [&](Stage stage, std::chrono::milliseconds at) {
        wait.Watch(stage, FightWait::Clock::time_point{} + at);
        told.push_back(wait.ShouldTellHowToJoin());
    };
    watch(Stage::Before, 5s);
    watch(Stage::WaitsForAPartner, 6s);
    watch(Stage::WaitsForAPartner, 6'900ms);
    watch(Stage::WaitsForAPartner, 7s);
    watch(Stage::WaitsForAPartner, 8s);
    watch(Stage::Before, 9s);
    watch(Stage::WaitsForAPartner, 10s);
    watch(Stage::WaitsForAPartner, 12s);
    EXPECT_THAT(told, testing::ElementsAre(false, false, false, true, false, false, false, false));
}

}  // namespace
}  // namespace tavro
