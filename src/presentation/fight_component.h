#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "fight/framework/game_logic.h"
#include "fight/framework/records/records_fwd.h"
#include "fight/framework/replay_file.h"
#include "math/lfloat.h"
#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"
#include "presentation/keyboard_steering.h"

namespace tavro {

class GameView;
class WorldSystem;

/// What a tutorial guide can wait for the player to do.
TAVRO_ENUM(GuideOp, Move = 1, AutoFight = 2, AssistSkill = 3, FightLog = 4, QuickButton = 5, DragonSkill = 6);

/// The application's handle on the running fight: it drives the logic and the view, and passes on the player's input.
///
/// A fight may be shut down, or replaced, from any handler that it raises. Whatever reaches the logic or the view does
/// nothing, or answers false, 0 or null, while there is none.
class FightComponent : public AppComponent {
public:
    /// Shows and drives a logic that has been woken and started. Shut any earlier fight down first.
    void StartFight(std::shared_ptr<tavro::GameLogic> gameLogic, bool realFight);
    void ShutdownFight();
    /// Also empties the pools of views, a frame later.
    void ShutdownFightAndReleaseObject();

    /// Holds a fight that has no view, and that the caller drives.
    void StartSkipFight(std::shared_ptr<tavro::GameLogic> gameLogic);
    void ShutdownSkipFight();

    bool IsInFight() const { return m_InFight; }
    bool IsInRealFight() const { return m_InFight && m_IsRealFight; }
    bool IsSimulating() const;
    bool IsGamePause() const;
    int32_t PingVal() const;
    int32_t InputRange() const;
    WorldSystem* GetLogicWorld() const;

    template <class T>
    T* GetLogicService() const {
        return GameLogic ? &GameLogic->GetService<T>() : nullptr;
    }

    void SetGamePause(bool pause);
    /// Sets the engine's time scale.
    void SetGameSpeed(float val);
    /// `time` is in milliseconds.
    void FastForward(int32_t time);
    void SetFightUIVisible(bool visible);
    void SetAllEntityVisible(bool visible);
    void InitFightTest() {}

    /// The table serves every fight until it is replaced.
    void InitEnemyAttribute(EnemyAttributeTable dic) { EnemyAttributeDataDic = std::move(dic); }
    /// Logs an error and answers null when there is no such template.
    std::shared_ptr<const EnemyAttributeData> GetEnemyAttribute(int32_t id) const;

    /// For scripts, which have the values as one table row.
    static std::shared_ptr<LevelDifficultyData> ConvertDifficulty(
        int32_t atkLv, int32_t defLv, int32_t hpLv, int32_t critLv, int32_t antiCritLv, int32_t parryLv,
        int32_t antiParryLv, int32_t makeDamageIncreaseLv, int32_t takeDamageDecreaseLv, int32_t breakDefLv,
        int32_t antiBreakDefLv, int32_t critDamageRateLv, int32_t parryDamageRateLv, int32_t spMakeDamageIncreaseLv,
        int32_t spTakeDamageDecreaseLv, int32_t targetMakeDamageIncreaseLv, int32_t targetTakeDamageDecreaseLv,
        int32_t skillTakeDamageDecreaseLv, int32_t skillSpTakeDamageDecreaseLv, LFloat atkRatio, LFloat defRatio,
        LFloat hpRatio, LFloat bossAtkRatio, LFloat bossHpRatio);

    // The fight UI calls these. Each first runs its guide callback, even when the fight then ignores the input.
    void MoveCallback(int32_t x, int32_t y);
    void AssistSkillCallback();
    void DragonSkillCallback();
    void AutoFightCallback() { RunGuideCallback(GuideOp::AutoFight); }
    void QuickBtnCallback() { RunGuideCallback(GuideOp::QuickButton); }
    void FightLogCallback() { RunGuideCallback(GuideOp::FightLog); }

    /// Has `callback` run once, when the player next does the `GuideOp` of that number. `StartFight` forgets them all.
    void SetGuideOp(int32_t type, std::function<void()> callback);

    std::shared_ptr<tavro::GameLogic> GameLogic;
    std::shared_ptr<tavro::GameView> GameView;  ///< None in a skip fight.
    EnemyAttributeTable EnemyAttributeDataDic;

private:
    void OnStart() override;
    void OnUpdate(const FrameTime& time) override;
    void OnDestroy() override;

    void DestroyLogic();
    void ShutdownView();
    void SteerByKeyboard();
    void RunGuideCallback(GuideOp operation);

    bool m_InFight = false;
    bool m_IsRealFight = false;
    KeyboardSteering m_Keyboard;
    std::map<GuideOp, std::function<void()>> m_GuideCallbacks;
    Subscription m_AtlasRequests;
    Subscription m_ConfigLoaded;
};

}  // namespace tavro
