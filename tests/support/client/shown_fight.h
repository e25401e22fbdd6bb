#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/event_bus.h"
#include "platform/script/script_domain.h"
#include "presentation/fight_component.h"
#include "presentation/services/containers.h"
#include "support/client/app_run.h"
#include "support/test_fight.h"

namespace tavro {

/// A fight in the whole client:
///
///     ShownFight fight;
///     fight.Plan.AddHero();   // rows and set-up, as for a small fight
///     fight.Launch();         // or LaunchSample(setUp)
///     fight.Start();
///     fight.RunTicks(10);
///
/// The script notes what the fight asks of it; see `ScriptCalls`.
struct ShownFight : AppRun {
    static constexpr float TickSeconds = 0.03f;

    /// Writes `Plan` as the content, with no art to speak of, and starts the client.
    void Launch();
    void LaunchSample(std::shared_ptr<FightConstData> setUp);

    /// A logic with those services that is woken, and that has the fixed settings of `Plan`, but is not yet started.
    std::shared_ptr<GameLogic> Prepare(std::shared_ptr<ServiceContainer> services = nullptr);
    /// Starts the logic and hands it to the application. It has yet to load.
    void Load(std::shared_ptr<ServiceContainer> services = nullptr, bool realFight = true);
    /// Loads until the fight simulates, with frames that take no time: no tick has run yet.
    void Start(std::shared_ptr<ServiceContainer> services = nullptr, bool realFight = true);
    void RunTicks(int count) { RunFrames(count, TickSeconds); }

    FightComponent& Fight() const { return *GameEntry::Fight; }
    WorldSystem& World() const { return *Fight().GetLogicWorld(); }
    GamePlayer& Player() const { return *World().GameStateService->GetGamePlayers()[0]; }

    /// The calls since it was last asked, such as "ShowDialog 7". The callback of a dialog or video is `Resume`.
    std::vector<std::string> ScriptCalls() const;
    void Resume() const;
    /// Runs Lua in the application's domain.
    ScriptValue RunScript(std::string_view source) const;

    TestFight Plan;  ///< Never run itself.

private:
    /// A blank prefab for each view and a beep for each sound.
    void WriteStandIns(const FightServerConfig& content) const;
    void LaunchWith(const FightServerConfig& content);
};

/// A copy of each event of that class, from now on.
template <class Event>
struct HeardEvents : std::vector<Event> {
    Subscription Listening = GameEntry::Event->Subscribe<Event>([this](const Event& event) { this->push_back(event); });
};

}  // namespace tavro
