/*
 * Changes the game's speed along a curve and keeps that working across pauses. StartSpeedChange
 * stores the change, replacing any earlier one without calling its callback, and UpdateSpeed
 * advances it in real time, so a slowed game does not slow the change itself.
 */
#include <algorithm>
#include <utility>

#include "app/game_entry.h"
#include "platform/engine/engine.h"
#include "presentation/fight_component.h"
#include "presentation/game_view.h"

namespace tavro {

void GameView::StartSpeedChange(float duration, Curve curve, float quickRatio, std::function<void()> finishCallback) {
    if (m_GameLogic) m_SpeedChange = SpeedChange{duration, std::move(curve), quickRatio, std::move(finishCallback)};
}

void GameView::UpdateSpeed(float realElapseSeconds) {
    if (!m_SpeedChange || GameEntry::Fight->IsGamePause()) return;

    SpeedChange& change = *m_SpeedChange;
    change.Time += realElapseSeconds;
    const bool isOver = change.Time >= change.Duration;
    // Worked out before FinishSpeedChange, which destroys what `change` refers to. Half a second
    // into a change of 2 seconds reads the curve at 0.25.
    const float speed =
        std::max(0.0f, change.Curve.Evaluate(isOver ? 1 : change.Time / change.Duration) * change.QuickRatio);
    if (isOver) FinishSpeedChange();

    // The callback may have paused the fight, or shut it down.
    if (m_SpeedWhenPause) {
        m_SpeedWhenPause = speed;
    } else if (m_GameLogic) {
        GameEntry::Fight->SetGameSpeed(speed);
    }
}

void GameView::FinishSpeedChange() {
    const std::function<void()> callback = std::move(m_SpeedChange->FinishCallback);
    // Cleared before the call, so that the callback can start a new change without losing it here.
    m_SpeedChange.reset();
    if (callback) callback();
}

void GameView::PauseGameView(bool pause) {
    if (!m_GameLogic) return;
    if (pause) {
        // A second pause keeps the first saved speed; saving again would store 0, and resuming
        // would leave the game stopped.
        if (!m_SpeedWhenPause) m_SpeedWhenPause = Engine::Current().Time.Scale;
        GameEntry::Fight->SetGameSpeed(0);
    } else if (m_SpeedWhenPause) {
        GameEntry::Fight->SetGameSpeed(*m_SpeedWhenPause);
        m_SpeedWhenPause.reset();
    }
}

}  // namespace tavro
