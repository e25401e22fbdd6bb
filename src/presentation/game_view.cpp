/*
 * Runs the view's side of one fight from `Initialize` to `Shutdown`, with a non-null `m_GameLogic`
 * as the mark that it is between the two. `Initialize` takes the camera, looks up the level and
 * subscribes to the start and the end of the simulation; the start event then sets the music and
 * the automatic skills. `DoUpdate` advances the camera and the speed change while the logic
 * simulates. `Shutdown` cancels the subscriptions before it lets go of what their handlers use.
 */
#include "presentation/game_view.h"

#include "app/audio/audio_component.h"
#include "app/game_entry.h"
#include "app/server/server_data_component.h"
#include "core/checked.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/services.h"
#include "hotupdate/config/game_config_component.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/setting_store.h"
#include "platform/ui/ui.h"
#include "presentation/fight_component.h"
#include "presentation/fight_events.h"
#include "presentation/game_view/combat_numbers.h"
#include "presentation/views/entity_extension.h"
#include "presentation/views/player_view.h"

namespace tavro {

GameView::GameView() = default;
GameView::~GameView() = default;

void GameView::Initialize(std::shared_ptr<GameLogic> gameLogic) {
    FightConfig = GameEntry::GameConfig->GetFightConfig();
    // Both requirements are checked before the camera is taken or anything is subscribed.
    Require(FightConfig, "the fight's tuning");
    Require(gameLogic, "the fight's logic");
    TakeCamera();
    m_CombatNumbers = std::make_unique<CombatNumbers>();

    // Must be set before `FindLevelInfo`, which reads the level id and the config service through
    // it.
    m_GameLogic = std::move(gameLogic);
    m_LevelInfo = FindLevelInfo();
    FrameOpening();
    ReadDisplaySettings();
    EntityNoLerp = false;

    EventBus& events = *GameEntry::Event;
    // The handler captures a bare `this`, which holds only as long as the subscription does;
    // `Shutdown` cancels it.
    m_StartSimulate = events.Subscribe<LevelStartSimulateEventArgs>([this](const auto&) { OnStartSimulate(); });
    m_FightEnd = events.Subscribe<FightEndEventArgs>([](const auto&) { OnFightEnd(); });
}

const LevelInfo* GameView::FindLevelInfo() const {
    auto& config = m_GameLogic->GetService<IGameConfigService>();
    const int32_t levelId = Require(m_GameLogic->ConstStateService->ConstData, "the fight's set-up").LevelId;
    // Asks before fetching, so a missing row gives null, which callers treat as not loaded yet or
    // without music.
    return config.HasInfo(LevelInfo::Kind, levelId) ? config.GetInfoById<LevelInfo>(levelId) : nullptr;
}

void GameView::ReadDisplaySettings() {
    const SettingStore& settings = *GameEntry::Setting;
    IsShowEmitNumber = settings.GetBool("Setting.ShowEmitNumber", true);
    // Needs both the player's setting and an environment that is not the inspect one; either alone
    // can switch it off.
    IsShowUltraSkill = settings.GetBool("Setting.ShowUltraSkill", true) && !GameEntry::ServerData->IsInspectEnv();
    IsShowShake = settings.GetBool("Setting.ShowShake", true);
    IsShowWing = settings.GetBool("Setting.ShowWing", true);
    EnableExit = true;
}

void GameView::OnStartSimulate() {
    // The level's row may still have been loading when the view was made.
    if (!m_LevelInfo) {
        m_LevelInfo = FindLevelInfo();
        FrameOpening();
    }

    if (m_LevelInfo && m_LevelInfo->MusicId != 0) {
        GameEntry::Audio->PlayMusic(m_LevelInfo->MusicId, /*isLoop=*/true);
    } else {
        // Also reached when the level has no row, so that music from before the fight does not
        // play on.
        GameEntry::Audio->StopMusic();
    }
    m_GameLogic->SimulatorService->SetAutoAssist(GameEntry::Setting->GetBool("Setting.AutoAssist"));
    m_GameLogic->SimulatorService->SetAutoDragon(GameEntry::Setting->GetBool("Setting.AutoDragon"));
}

void GameView::OnFightEnd() { GameEntry::Fight->SetGameSpeed(1); }

void GameView::DoUpdate(float elapseSeconds, float realElapseSeconds) {
    if (!m_GameLogic || !m_GameLogic->SimulatorService->IsSimulating) return;
    UpdateCamera(elapseSeconds);
    // A speed change is timed in real seconds because it alters the time scale itself: counted in
    // scaled time, two seconds at half speed would last four, and at speed 0 it would never end.
    UpdateSpeed(realElapseSeconds);
}

void GameView::Shutdown() {
    // Makes a second call, or one without `Initialize`, harmless.
    if (!m_GameLogic) return;
    m_StartSimulate.Cancel();
    m_FightEnd.Cancel();
    GameEntry::Entity->HideAllEntities();

    m_GameLogic.reset();
    m_LevelInfo = nullptr;
    m_LocalHeroDic.Clear();
    m_LocalPlayerDic.Clear();
    m_CombatNumbers.reset();
    // Drops a running change without calling its finish callback. It goes before the speed is
    // reset, so no change remains to override the 1.
    m_SpeedChange.reset();
    GameEntry::Fight->SetGameSpeed(1);
}

WorldSystem* GameView::World() const { return m_GameLogic ? m_GameLogic->SimulatorService->World : nullptr; }

void GameView::ProcessFastForwardFinish() {
    if (!m_GameLogic) return;
    SettleCamera();
    EntityNoLerp = true;
    // Holds the view weakly, because the fight may be shut down and the view destroyed before the
    // timer runs. `weak_from_this` works only if a `shared_ptr` owns the view.
    Ui::Current().Timers.CallLater([self = weak_from_this()] {
        if (const auto view = self.lock()) view->EntityNoLerp = false;
    });
    GameEntry::Event->FireNow(this, FastForwardFinishArgs::Create());
}

void GameView::ShowWing(bool show) {
    if (!m_GameLogic) return;
    IsShowWing = show;
    for (EntityLogic* view : GameEntry::Entity->GetEntities(EntityExtension::EntityGroupPlayer)) {
        // The cast skips views in the group that are not a `PlayerView`.
        if (auto* ship = dynamic_cast<PlayerView*>(view)) ship->ShowWing(show);
    }
}

void GameView::ShowEmitNumber(EmitNumberStyle style, int32_t value, bool /*right*/, LVector2 pos) {
    // Testing `m_GameLogic` also covers `m_CombatNumbers`, which is created before it is set and
    // destroyed after it is cleared.
    if (m_GameLogic && IsShowEmitNumber) m_CombatNumbers->ShowNumber(style, value, ToScreen(pos));
}

void GameView::ShowEmitDebuff(const std::string& icon, LVector2 pos) {
    // Debuff icons obey the same setting as the numbers; there is no separate switch.
    if (m_GameLogic && IsShowEmitNumber) m_CombatNumbers->ShowDebuff(icon, ToScreen(pos));
}

}  // namespace tavro
