// Sample fights from their start to their end, and what must hold when they end at a bad moment.
#include <gmock/gmock.h>

#include "app/screen/camera_component.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/systems/level_system.h"
#include "platform/engine/drawing/camera.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/fight_events.h"
#include "presentation/services/view_service.h"
#include "presentation/views/entity_logic_view.h"
#include "support/client/shown_fight.h"
#include "support/heap_use.h"
#include "support/sample_fights.h"

namespace tavro {
namespace {

using testing::IsEmpty;

/// Takes the state's hash at the one call that every tick makes, however many ticks a frame runs.
template <class Views>
struct HashingViews : Views {
    // The base does its work first, so the hash also covers anything that showing the hero might
    // have changed in the state.
    void UpdateLocalHero(LFloat deltaTime) override {
        Views::UpdateLocalHero(deltaTime);
        Hashes.push_back(StateHash(*Logic));
    }

    // Not owned, and it must be set before the first tick, because the hook dereferences it
    // without a check.
    const GameLogic* Logic = nullptr;
    std::vector<int32_t> Hashes;
};

struct WholeFight : testing::Test, ShownFight {
    void PlayByItself() const {
        ISimulatorService& simulator = *World().SimulatorService;
        simulator.SetAutoFight(true);
        simulator.SetAutoAssist(true);
        simulator.SetAutoDragon(true);
    }

    static int32_t ShownViews() {
        int32_t count = 0;
        for (const EntityGroup& group : GameEntry::Entity->Groups()) count += group.EntityCount();
        return count;
    }
};

struct EverySample : WholeFight, testing::WithParamInterface<SampleFight> {
    /// What a restless player and an uneven machine do in that frame.
    void Disturb(int frame) const {
        // In each cycle of 97 frames the fight is paused for frames 0 to 4, with a second pause at
        // frame 2 while it is already paused, and resumed at 5.
        if (frame % 97 == 0 || frame % 97 == 2) Fight().SetGamePause(true);
        if (frame % 97 == 5) Fight().SetGamePause(false);
        // 97 is odd, so these frames alternate between even and odd: 40 speeds the fight up to 3,
        // 137 slows it to 0.6, and so on.
        if (frame % 97 == 40) Fight().SetGameSpeed(frame % 2 == 0 ? 3.0f : 0.6f);
        if (frame % 50 == 20) Fight().MoveCallback(frame % 1440, 400);
        if (frame == 150) Fight().FastForward(4000);
    }

    // Runs the recorded input again without a client, on services that show nothing, and returns
    // one hash per tick plus one of the final state. The caller adds the same final hash to its
    // own list, so that both have equal length.
    static std::vector<int32_t> HeadlessHashes(const FightServer::Frames& frames) {
        const auto services = std::make_shared<PureServicesContainer>(SampleContent());
        const auto views = std::make_shared<HashingViews<PureViewService>>();
        services->RegisterService(views);
        auto& settings = services->GetService<IConstStateService>();
        // In replay mode the input comes from the record. The set-up and the tick length must
        // match those of the shown fight, or the hashes would differ for reasons that have nothing
        // to do with views.
        settings.FightMode = FightMode::Replay;
        settings.UpdateDeltaTime = TestFight::TickMs;
        settings.ConstData = GetParam().LoadSetUp();
        settings.GameReplay = std::make_shared<GameReplay>();
        settings.GameReplay->FrameRecord = frames;

        GameLogic logic;
        views->Logic = &logic;
        logic.DoAwake(services);
        logic.DoStart();
        logic.SimulatorService->StartSimulate();
        while (logic.SimulatorService->IsSimulating) logic.DoUpdate(TickSeconds);
        views->Hashes.push_back(StateHash(logic));
        return views->Hashes;
    }
};

TEST_P(EverySample, ShowingAFightChangesNoTickOfIt) {
    LaunchSample(GetParam().LoadSetUp());
    const auto services = std::make_shared<UnityGameServicesContainer>();
    const auto views = std::make_shared<HashingViews<UnityViewService>>();
    services->RegisterService(views);
    Start(services);
    // The logic exists only once the fight has been started, so the pointer is filled in here,
    // before the loop runs its first tick.
    views->Logic = Fight().GameLogic.get();
    PlayByItself();

    // The lengths are uneven on purpose: 0 runs no tick, 0.25 s runs several at once, and the
    // others fall in between ticks.
    constexpr std::array frameSeconds{0.016f, 0.004f, 0.033f, 0.12f, 0.017f, 0.0f, 0.25f};
    int32_t mostViews = 0;
    for (int frame = 0; Fight().IsSimulating(); ++frame) {
        Disturb(frame);
        RunFrames(1, frameSeconds[frame % frameSeconds.size()]);
        mostViews = std::max(mostViews, ShownViews());
    }
    // One hash per tick shows that the hook ran exactly once in each. Otherwise the index of a
    // difference would not be its tick.
    ASSERT_EQ(views->Hashes.size(), World().Tick);
    views->Hashes.push_back(StateHash(*Fight().GameLogic));

    EXPECT_EQ(FirstDifferingTick(views->Hashes, HeadlessHashes(World().SimulatorService->FrameRecord)), std::nullopt);
    // Guards against a pass in which hardly anything was shown.
    EXPECT_GT(mostViews, 10);
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), IsEmpty());  // Nothing is missing from the sample's art.
    EXPECT_THAT(Errors(), IsEmpty());
}

// A level's opening flight brings the heroes in from below; a fight without one shows them from the start.
TEST_P(EverySample, TheLocalHeroesAreOnScreenWithinTheFirstSecond) {
    LaunchSample(GetParam().LoadSetUp());
    Start();
    const Camera& camera = *GameEntry::Camera->FightCamera;
    const int32_t localPlayer = World().SimulatorService->LocalPlayerId;
    const auto offScreenHeroes = [&] {
        std::vector<int32_t> heroes;
        for (const HeroEntity* hero : World().GameStateService->GetEntities<HeroEntity>()) {
            if (hero->PlayerId != localPlayer) continue;
            const auto* view = dynamic_cast<const EntityLogicView*>(hero->EntityView);
            // A hero without a view gets a point outside the screen, and so counts as off screen.
            const Vector2 pixel = view ? camera.WorldToScreen(view->GetNode().WorldPosition()) : Vector2{-1, -1};
            const Vector2 screen = camera.PixelSize();
            // Written as a negated "inside", so that a coordinate that is not a number counts as
            // off screen too.
            if (!(pixel.x >= 0 && pixel.x <= screen.x && pixel.y >= 0 && pixel.y <= screen.y)) {
                heroes.push_back(hero->HeroInfoId);
            }
        }
        return heroes;
    };

    constexpr int32_t firstSecond = 34;
    // With an opening flight only tick 34 is checked, as heroes may be below the screen until
    // then. Without one, this is 0 and each of the 34 ticks is checked.
    const int32_t lastTickOffScreen = World().LevelSystem->HasStartAnim() ? firstSecond - 1 : 0;
    for (int32_t tick = 1; tick <= firstSecond; ++tick) {
        RunTicks(1);
        RunFrames(2, 0);  // The views that the tick asked for are loaded and shown.
        // An empty list of heroes would let the check below pass without looking at anything.
        ASSERT_FALSE(World().GameStateService->GetEntities<HeroEntity>().empty());
        if (tick > lastTickOffScreen) {
            EXPECT_THAT(offScreenHeroes(), IsEmpty()) << "tick " << tick;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, EverySample, testing::ValuesIn(SampleFights),
                         [](const auto& sample) { return std::string(sample.param.Name); });

struct Shutdown : WholeFight {
    Shutdown() { LaunchSample(SampleFights[0].LoadSetUp()); }

    /// Plays the level, many ticks to a frame, until the first such event. Its handler shuts the fight down.
    template <class Event>
    void ShutDownInside() {
        SCOPED_TRACE(typeid(Event).name());
        Load();
        const std::weak_ptr fight = Fight().GameLogic->ServiceContainer;
        const auto onEvent = GameEntry::Event->Subscribe<Event>([&](const Event&) { Fight().ShutdownFight(); });
        while (Fight().IsInFight() && !Fight().IsSimulating()) RunFrames(1, 0);
        // The handler may have shut the fight down during loading, as with the progress event.
        // There is then no world left in which to switch on automatic play.
        if (Fight().IsInFight()) PlayByItself();
        while (Fight().IsSimulating()) RunFrames(1, 0.33f);

        // Fails if the event never came, since only its handler ends the fight here.
        ASSERT_FALSE(Fight().IsInFight());
        RunFrames(3);
        EXPECT_EQ(ShownViews(), 0);
        EXPECT_TRUE(fight.expired());
        EXPECT_THAT(Errors(), IsEmpty());
    }
};

TEST_F(Shutdown, FromInsideAnyHandlerLeavesNothingBehind) {
    ShutDownInside<LevelLoadProgressEventArgs>();
    ShutDownInside<LevelStartSimulateEventArgs>();
    ShutDownInside<BossDieEventArgs>();
    ShutDownInside<FightVictoryEventArgs>();
    ShutDownInside<FightEndEventArgs>();
}

TEST_F(Shutdown, AtAnyFrameOfLoadingLeavesTheLateLoadsHarmless) {
    for (const bool isPreview : {false, true}) {
        for (int frames = 0; frames < 10; ++frames) {
            // Two kinds of fight, each stopped after 0 to 9 frames, so that the shutdown meets
            // every early stage of loading. A null container stands for the real fight.
            Load(isPreview ? std::make_shared<AnimServicesContainer>() : nullptr, !isPreview);
            RunFrames(frames, 0);
            // Every other fight stays in memory, as when a script still holds it.
            const auto held = frames % 2 == 0 ? Fight().GameLogic : nullptr;
            Fight().ShutdownFight();

            // Listening begins after the shutdown, so whatever is heard comes from a load that
            // finished late. Neither count can be negative, so a sum of 0 means that both are 0.
            const HeardEvents<LevelStartSimulateEventArgs> starts;
            RunFrames(10);
            EXPECT_EQ(ShownViews() + starts.size(), 0) << frames;
        }
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Shutdown, AQueuedEventStillHasItsEntityAfterwards) {
    Start();
    RunTicks(5);
    HeroEntity& hero = *World().GameStateService->GetEntities<HeroEntity>()[0];
    const int32_t heroId = hero.EntityId;
    const std::weak_ptr fight = Fight().GameLogic->ServiceContainer;
    hero.DoDie();
    // The death is still queued at this point. It is delivered in the frames below, when the fight
    // is already gone from the client, and its entity and world must still be readable.
    Fight().ShutdownFight();

    HeardEvents<HeroDieEventArgs> deaths;
    RunFrames(2);
    ASSERT_EQ(deaths.size(), 1);
    EXPECT_EQ(deaths[0].Target->EntityId, heroId);
    EXPECT_EQ(deaths[0].Target->World->Tick, 5);
    // The queued event was the last owner of the fight, so the services can only expire once the
    // recorded copy is dropped.
    deaths.clear();
    EXPECT_TRUE(fight.expired());
}

TEST_F(Shutdown, TheRestOfTheTickDoesNotReachAFightStartedFromTheHandler) {
    Start();
    PlayByItself();
    // Prepared in advance, so that the handler only has to start it while the old fight's tick is
    // still on the stack.
    const auto next = Prepare();
    const auto onBossDie = GameEntry::Event->Subscribe<BossDieEventArgs>([&](const auto&) {
        Fight().ShutdownFight();
        next->DoStart();
        Fight().StartFight(next, true);
    });
    const HeardEvents<FightEndEventArgs> ends;
    while (Fight().IsSimulating() && Fight().GameLogic != next) RunFrames(1, 0.33f);

    ASSERT_EQ(Fight().GameLogic, next);
    // The new fight has begun, but its first views have not been loaded yet, and none of the old
    // ones may remain.
    EXPECT_EQ(ShownViews(), 0);
    RunTicks(20);
    EXPECT_GT(World().Tick, 10);
    // Had the rest of the old tick run on in the new fight, the boss's death would have ended that
    // one.
    EXPECT_THAT(ends, IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Shutdown, AFightThatIsReplacedWithoutOneLeavesNoCallbacks) {
    Plan.Settings.FightMode = FightMode::Multi;
    Load();
    const std::weak_ptr replaced = Fight().GameLogic->ServiceContainer;
    // Starts another fight over the one that is still loading, with no ShutdownFight between them.
    // The replaced one has to be released all the same.
    Start();
    RunFrames(30);
    EXPECT_TRUE(replaced.expired());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Shutdown, FiftyFightsInARowDoNotGrowMemory) {
    const auto playFights = [&](int count) {
        for (int fight = 0; fight < count; ++fight) {
            Start();
            PlayByItself();
            RunFrames(40, 0.2f);
            Fight().ShutdownFight();
            RunFrames(2, 0.2f);
            ASSERT_THAT(Errors(), IsEmpty());
            // Logs and voices pile up in the test's own records, which would otherwise be counted
            // as growth of the client.
            Logs.Lines.clear();
            Backend.Voices.clear();
        }
    };
    // The first fights fill pools and caches that stay for good, so the measurement starts after
    // them.
    playFights(5);
    const int64_t warmedUp = HeapBytesInUse();
    playFights(50);

    const int64_t growth = HeapBytesInUse() - warmedUp;
    RecordProperty("GrowthInBytes", static_cast<int>(growth));
    // The limit is 51200 bytes over 50 fights, or 1024 for each.
    EXPECT_LT(growth, 50 * 1024);  // Less than one entity a fight.
}

}  // namespace
}  // namespace tavro
