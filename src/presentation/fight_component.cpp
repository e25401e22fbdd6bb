// The life of a fight and what may be asked of it. The player's input is in fight_component_input.cpp.
#include "presentation/fight_component.h"

#include "app/game_entry.h"
#include "core/error.h"
#include "core/log.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/services/simulator_service.h"
#include "platform/engine/assets/sprite_atlas.h"
#include "platform/engine/engine.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/ui/ui.h"
#include "presentation/fight_events.h"
#include "presentation/game_view.h"
#include "presentation/game_view/shake_presets.h"
#include "presentation/view_pools.h"
#include "presentation/views/view_setup.h"

namespace tavro {
namespace {

// The name fills both places in the path: "Slime" gives
// ".../Enemy/Slime/Sprites/Slime.spriteatlas". The failure handler holds its own copy of the path,
// since it may run after this function has returned. A failure is logged, and `callback` is not
// called from here.
void LoadEnemyAtlas(const std::string& name, const Engine::AtlasCallback& callback) {
    const std::string path = Format("Assets/GameMain/TavroRes/Spine/Enemy/{0}/Sprites/{0}.spriteatlas", name);
    GameEntry::Resource->LoadAsset<SpriteAtlas>(path, callback, [path](const LoadFailure& failure) {
        Log::Error("加载sprite atlas '{0}' 失败 message: {1}.", path, failure.ErrorMessage);
    });
}

// Both ways to start a fight call this before they touch any field, so a refused logic leaves the
// component as it was. Later code relies on it and uses `ServiceContainer` without a test.
void RequireAwake(const std::shared_ptr<GameLogic>& logic) {
    if (!logic || !logic->ServiceContainer) throw ArgumentError("a fight needs a logic that has been woken");
}

}  // namespace

void FightComponent::OnStart() {
    Engine& engine = Engine::Current();
    SetUpViews(engine, *GameEntry::Entity);
    // The connection is kept in a field so that `OnDestroy` can cancel it, as is the subscription
    // below.
    m_AtlasRequests = engine.AtlasRequested.Connect(LoadEnemyAtlas);
    // Not left to the first fight, since a cut-scene before it shakes the camera too.
    m_ConfigLoaded =
        GameEntry::Event->Subscribe<LoadGameConfigFinishEventArgs>([](const auto&) { LoadShakePresets(); });
}

void FightComponent::OnUpdate(const FrameTime& time) {
    // A skipped fight sets `m_InFight` but makes no view, so without one it is not stepped from
    // here.
    if (!m_InFight || !GameView) return;

    // Either update may run a handler that ends this fight, and perhaps starts another.
    const auto logic = GameLogic;
    // The two local copies also keep the old logic and view alive until this method returns, even
    // if a handler drops the component's own.
    const auto view = GameView;
    // `m_InFight` alone would not do: if a handler ends fight A and starts B, it is true again,
    // but the view differs. The rest of A's frame is then skipped, and B gets its first update in
    // the next one.
    const auto isStillRunning = [&] { return m_InFight && GameView == view; };

    // The logic goes first, so that the view shows this frame's state rather than the last one's.
    if (logic) logic->DoUpdate(time.Delta);
    if (isStillRunning()) view->DoUpdate(time.Delta, time.UnscaledDelta);
    if (isStillRunning()) SteerByKeyboard();
}

void FightComponent::OnDestroy() {
    m_AtlasRequests.Cancel();
    m_ConfigLoaded.Cancel();
    // Emptied before the shutdown, so that nothing the shutdown sets off finds a guide callback to
    // run.
    m_GuideCallbacks.clear();
    ShutdownFight();
}

// A fight that is still on must be shut down first. The fields are simply overwritten here, and
// neither `DoDestroy` nor `Shutdown` is called on what they held.
void FightComponent::StartFight(std::shared_ptr<tavro::GameLogic> gameLogic, bool realFight) {
    RequireAwake(gameLogic);
    m_InFight = true;
    m_IsRealFight = realFight;
    m_GuideCallbacks.clear();
    GameLogic = gameLogic;
    GameView = std::make_shared<tavro::GameView>();
    // Runs with the new logic and view already in the fields, so that code it calls can reach the
    // fight through this component.
    GameView->Initialize(std::move(gameLogic));
    // Brings back entity groups that were hidden before this fight.
    SetAllEntityVisible(true);
    // Starts the keyboard state afresh, so that nothing held over from the last fight steers this
    // one.
    m_Keyboard = {};
}

// Starts the logic without creating a view. Unlike `StartFight`, it leaves the guide callbacks,
// the entity groups and the keyboard state alone, and the fight always counts as real.
void FightComponent::StartSkipFight(std::shared_ptr<tavro::GameLogic> gameLogic) {
    RequireAwake(gameLogic);
    GameLogic = std::move(gameLogic);
    m_InFight = true;
    m_IsRealFight = true;
}

// Ends the logic while the view is still there, then the view. The view is shut down even if the
// logic throws, and the exception then goes on to the caller.
void FightComponent::ShutdownFight() {
    try {
        DestroyLogic();
    } catch (...) {
        ShutdownView();
        throw;
    }
    // Finds nothing to do if the script asked for a shutdown during `DestroyLogic`: that inner
    // call found no logic, shut the view down and cleared the field.
    ShutdownView();
}

void FightComponent::ShutdownFightAndReleaseObject() {
    ShutdownFight();
    // The views just hidden reach their pools only at the end of this frame.
    Ui::Current().Timers.CallLater(ReleaseUnusedViews);
}

// The counterpart of `StartSkipFight`; a view, if there is one, is not touched.
void FightComponent::ShutdownSkipFight() { DestroyLogic(); }

void FightComponent::DestroyLogic() {
    // Cleared before the script can run, so that an `OnUpdate` further up the stack sees the fight
    // as over and stops.
    m_InFight = false;
    // Let go of first: destroying it calls the script, which may ask for a shutdown again.
    const auto logic = std::exchange(GameLogic, nullptr);
    // The logic may have been destroyed by other means already, and must not be destroyed twice.
    if (logic && !logic->ServiceContainer->IsDestroyed) logic->DoDestroy();
}

void FightComponent::ShutdownView() {
    // The view stays in its field until `Shutdown` returns, unlike the logic, which leaves its
    // field first. The local copy keeps it alive meanwhile.
    if (const auto view = GameView) view->Shutdown();
    GameView = nullptr;
}

// This and the queries below may be asked at any time: with no logic they answer false, 0 or null.
bool FightComponent::IsSimulating() const { return GameLogic && GameLogic->SimulatorService->IsSimulating; }

bool FightComponent::IsGamePause() const { return GameLogic && GameLogic->SimulatorService->IsPause; }

int32_t FightComponent::PingVal() const { return GameLogic ? GameLogic->SimulatorService->PingVal() : 0; }

// Callers must expect null between fights, and should ask again rather than keep the pointer from
// one fight to the next.
WorldSystem* FightComponent::GetLogicWorld() const { return GameLogic ? GameLogic->SimulatorService->World : nullptr; }

// The logic and the view are paused separately, since each has its own update. Outside a fight the
// call is ignored and not remembered for the next one.
void FightComponent::SetGamePause(bool pause) {
    if (!m_InFight) return;
    if (GameLogic) GameLogic->SimulatorService->IsPause = pause;
    if (GameView) GameView->PauseGameView(pause);
}

// This is the engine's own time scale, so it can be set with no fight on and reaches beyond the
// fight.
void FightComponent::SetGameSpeed(float val) { Engine::Current().Time.Scale = val; }

void FightComponent::FastForward(int32_t time) {
    // Sent ahead of the jump, and also when there is no logic to move forward.
    GameEntry::Event->FireNow(this, FastForwardStartEventArgs::Create());
    if (GameLogic) GameLogic->SimulatorService->FastForward(time);
}

void FightComponent::SetFightUIVisible(bool visible) {
    GameEntry::Event->FireNow(this, FightUIVisibleEventArgs::Create(visible));
}

void FightComponent::SetAllEntityVisible(bool visible) {
    // Switches the groups' roots, not single entities. A group added after the call is not
    // affected by it.
    for (EntityGroup& group : GameEntry::Entity->Groups()) group.Root.SetActive(visible);
}

std::shared_ptr<const EnemyAttributeData> FightComponent::GetEnemyAttribute(int32_t id) const {
    // An unknown id is logged and answered with null, which the caller must check for.
    auto attributes = EnemyAttributeDataDic.ValueOr(id, nullptr);
    if (!attributes) Log::Error("获取敌人属性模板失败 id:{0}", id);
    return attributes;
}

std::shared_ptr<LevelDifficultyData> FightComponent::ConvertDifficulty(
    int32_t atkLv, int32_t defLv, int32_t hpLv, int32_t critLv, int32_t antiCritLv, int32_t parryLv,
    int32_t antiParryLv, int32_t makeDamageIncreaseLv, int32_t takeDamageDecreaseLv, int32_t breakDefLv,
    int32_t antiBreakDefLv, int32_t critDamageRateLv, int32_t parryDamageRateLv, int32_t spMakeDamageIncreaseLv,
    int32_t spTakeDamageDecreaseLv, int32_t targetMakeDamageIncreaseLv, int32_t targetTakeDamageDecreaseLv,
    int32_t skillTakeDamageDecreaseLv, int32_t skillSpTakeDamageDecreaseLv, LFloat atkRatio, LFloat defRatio,
    LFloat hpRatio, LFloat bossAtkRatio, LFloat bossHpRatio) {
    // The values are copied as given, with no range check. The 19 levels share one type, as do the
    // five ratios, so two swapped arguments still compile; keep callers in the order of the
    // parameters. The named fields must stay in the order in which the struct declares them.
    return std::make_shared<LevelDifficultyData>(LevelDifficultyData{
        .AtkLv = atkLv,
        .DefLv = defLv,
        .HpLv = hpLv,
        .CritLv = critLv,
        .AntiCritLv = antiCritLv,
        .ParryLv = parryLv,
        .AntiParryLv = antiParryLv,
        .MakeDamageIncreaseLv = makeDamageIncreaseLv,
        .TakeDamageDecreaseLv = takeDamageDecreaseLv,
        .BreakDefLv = breakDefLv,
        .AntiBreakDefLv = antiBreakDefLv,
        .CritDamageRateLv = critDamageRateLv,
        .ParryDamageRateLv = parryDamageRateLv,
        .SpMakeDamageIncreaseLv = spMakeDamageIncreaseLv,
        .SpTakeDamageDecreaseLv = spTakeDamageDecreaseLv,
        .TargetMakeDamageIncreaseLv = targetMakeDamageIncreaseLv,
        .TargetTakeDamageDecreaseLv = targetTakeDamageDecreaseLv,
        .SkillTakeDamageDecreaseLv = skillTakeDamageDecreaseLv,
        .SkillSpTakeDamageDecreaseLv = skillSpTakeDamageDecreaseLv,
        .AtkRatio = atkRatio,
        .DefRatio = defRatio,
        .HpRatio = hpRatio,
        .BossAtkRatio = bossAtkRatio,
        .BossHpRatio = bossHpRatio,
    });
}

}  // namespace tavro
