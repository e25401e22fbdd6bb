#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ordered_map.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "fight/framework/records/records_fwd.h"
#include "math/lvector2.h"
#include "platform/engine/animation/curve.h"
#include "platform/engine/geometry.h"
#include "platform/engine/signal.h"

namespace tavro {

class BuffList;
class CAttribute;
class CameraController;
class CombatNumbers;
class GameLogic;
class LocalHero;
class LocalPlayer;
class Node;
class WorldSystem;

/// What is shown of one fight apart from its entities: the camera, the combat numbers and the game's speed. It also
/// holds the predictions of a multiplayer fight.
///
/// Make it with `make_shared`, and hold on to it across `DoUpdate`, which may shut the fight down. Before `Initialize`
/// and after `Shutdown` its operations do nothing.
class GameView : public std::enable_shared_from_this<GameView> {
public:
    /// Width to height. A quotient, so that a screen of just this shape compares equal.
    static constexpr float FightDesignRatio = 9.0f / 19.0f;
    // Half of the height that the camera sees, in world units.
    static constexpr float DefaultCameraSize = 1140;
    static constexpr float LevelStartCameraSize = 1440;

    GameView();
    ~GameView();

    void Initialize(std::shared_ptr<GameLogic> gameLogic);
    void DoUpdate(float elapseSeconds, float realElapseSeconds);
    /// Hides every entity's view, and puts the game's speed back to 1.
    void Shutdown();

    /// Null when there is none.
    WorldSystem* World() const;

    /// Brings the camera to where it is bound, and makes every view snap to its entity once.
    void ProcessFastForwardFinish();
    /// For this fight only: the setting is not written.
    void ShowWing(bool show);

    // The camera: game_view/camera.cpp. Times are milliseconds.

    /// Fits the camera to the shape of the screen.
    void ResizeCamera();
    /// A screen wider than the design gets boundaries of its own, centred on the field, whatever is asked for.
    void SetCameraBoundary(float left, float right, int32_t time);
    void ScaleCamera(LFloat scaleTarget, int32_t scaleTime);
    void ShakeCamera(const std::string& shakeName);
    /// Moves the look point to that offset from its usual place. With no time, nothing moves.
    void MoveCamera(LVector2 moveTarget, int32_t moveTime);
    /// The camera's half-height on this screen, before any zoom.
    float GetCameraSize() const { return m_CameraSize; }

    // Combat numbers

    void ShowEmitNumber(EmitNumberStyle style, int32_t value, bool right, LVector2 pos);
    void ShowEmitDebuff(const std::string& icon, LVector2 pos);

    // A boss's buffs are not shown apart.
    void AddBossBuffList(int32_t /*entityId*/, const BuffList& /*list*/) {}
    void RefreshBossBuff(int32_t /*entityId*/, const CAttribute& /*attribute*/) {}

    // The game's speed: game_view/speed.cpp

    /// For `duration` real seconds the speed is `curve`, which runs from 0 to 1, times `quickRatio`.
    void StartSpeedChange(float duration, Curve curve, float quickRatio, std::function<void()> finishCallback);
    /// Pauses are not counted: one resume ends them all.
    void PauseGameView(bool pause);

    // Predictions, by the id of their entity: game_view/predictions.cpp

    void UpdateLocalHero(LFloat deltaTime);
    void AddLocalInput(OperateType operateType, LFloat param);
    /// Null when there is none.
    std::shared_ptr<LocalHero> GetLocalHero(int32_t entityId) const;
    std::shared_ptr<LocalPlayer> GetLocalPlayer(int32_t entityId) const;
    void SetLocalHero(int32_t entityId, std::shared_ptr<LocalHero> hero);
    void SetLocalPlayer(int32_t entityId, std::shared_ptr<LocalPlayer> player);
    void RemoveLocalHero(int32_t entityId) { m_LocalHeroDic.Remove(entityId); }
    void RemoveLocalPlayer(int32_t entityId) { m_LocalPlayerDic.Remove(entityId); }

    /// The application's own tuning, even while a replay brings another.
    std::shared_ptr<const tavro::FightConfig> FightConfig;

    bool IsShowEmitNumber = false;
    bool IsShowUltraSkill = false;
    bool IsShowShake = false;
    bool IsShowWing = false;
    bool IsShowHero = false;    ///< Only kept.
    bool EnableExit = false;    ///< Only kept.
    bool EntityNoLerp = false;  ///< Views snap instead of gliding.

private:
    struct SpeedChange {
        float Duration = 0;
        tavro::Curve Curve;
        float QuickRatio = 1;
        std::function<void()> FinishCallback;
        float Time = 0;
    };

    const LevelInfo* FindLevelInfo() const;
    void ReadDisplaySettings();
    void OnStartSimulate();
    static void OnFightEnd();

    void TakeCamera();
    void FrameOpening();
    void ApplyZoom(int32_t time);
    void TweenBoundary(Vector2 target, float seconds);
    void UpdateCamera(float elapseSeconds);
    void AdvanceCameraMove(float seconds);
    void SettleCamera();
    float LocalPlayerViewX() const;
    Vector2 ToScreen(LVector2 pos) const;

    void UpdateSpeed(float realElapseSeconds);
    void FinishSpeedChange();

    std::shared_ptr<GameLogic> m_GameLogic;
    const LevelInfo* m_LevelInfo = nullptr;
    Subscription m_StartSimulate;
    Subscription m_FightEnd;
    std::unique_ptr<CombatNumbers> m_CombatNumbers;

    CameraController* m_CameraController = nullptr;
    Node* m_LookPoint = nullptr;
    Vector2 m_LookPointSkew{0, 0};
    float m_CameraSize = DefaultCameraSize;
    float m_CameraScaleTarget = 1;
    Vector2 m_MoveCameraSpeed{0, 0};      ///< Per second.
    float m_MoveCameraRemainTime = 0;     ///< Seconds.
    Vector2 m_TargetBoundary{0, 0};       ///< Left and right, as last asked for.
    Vector2 m_TweenTargetBoundary{0, 0};  ///< Where the latest boundary tween ends.

    std::optional<SpeedChange> m_SpeedChange;
    std::optional<float> m_SpeedWhenPause;  ///< Only while paused.

    OrderedMap<int32_t, std::shared_ptr<LocalHero>> m_LocalHeroDic;
    OrderedMap<int32_t, std::shared_ptr<LocalPlayer>> m_LocalPlayerDic;
};

}  // namespace tavro
