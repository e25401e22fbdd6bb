// From the player's keys, drags and buttons to the fight's inputs.
#include <algorithm>

#include "fight/entities/game_player.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "platform/engine/engine.h"
#include "presentation/fight_component.h"

namespace tavro {

int32_t FightComponent::InputRange() const { return IInputService::InputRange; }

// Turns held keys into the same Move input as a drag, by aiming at a point ahead of the hero's
// current position and handing it to `MoveCallback`. Clamping and the Move guide callback
// therefore apply to keys too. Without a world, hero system or local player it returns before that
// call, so the guide callback stays registered.
void FightComponent::SteerByKeyboard() {
    m_Keyboard.Read(Engine::Current().Input);
    if (m_Keyboard.IsIdle()) return;

    const WorldSystem* world = GetLogicWorld();
    if (!world || !world->HeroSystem) return;
    const GamePlayer* player = world->HeroSystem->GetPlayer(world->SimulatorService->LocalPlayerId);
    if (!player) return;

    // The target lies one tick's flight ahead, however long the frame was.
    constexpr LFloat lookAhead = LFloat::Raw(30);
    const FightConfig& config = world->GameConfigService->GetFightConfig();
    const LFloat step = config.HeroSpeed * config.KeyboardSensitivity * lookAhead;
    const LVector2 target = player->Transform.Pos + LVector2(step * m_Keyboard.X, step * m_Keyboard.Y);
    MoveCallback(target.x.ToInt(), target.y.ToInt());
}

void FightComponent::MoveCallback(int32_t x, int32_t y) {
    RunGuideCallback(GuideOp::Move);
    // Tested after the guide callback, not before, because that callback may shut the fight down
    // and leave `GameLogic` null.
    if (!GameLogic) return;

    const int32_t lastCell = InputRange() - 1;
    // Packs both coordinates into one number, x as the high digit and y as the low one, in base
    // `InputRange()`. With a range of 1000, (12, 1005) clamps to (12, 999) and gives 999 + 12 *
    // 1000 = 12999. Unclamped, y = 1005 would give 13005, which reads as column 13, row 5.
    const int32_t movePos = std::clamp(y, 0, lastCell) + std::clamp(x, 0, lastCell) * InputRange();
    GameLogic->InputService->AddInput(OperateType::Move, LFloat(movePos), /*isAuto=*/false);
}

void FightComponent::AssistSkillCallback() {
    RunGuideCallback(GuideOp::AssistSkill);
    if (GameLogic) GameLogic->InputService->AddInput(OperateType::AssistSkill, /*isAuto=*/false);
}

void FightComponent::DragonSkillCallback() {
    RunGuideCallback(GuideOp::DragonSkill);
    if (GameLogic) GameLogic->InputService->AddInput(OperateType::DragonSkill, /*isAuto=*/false);
}

void FightComponent::SetGuideOp(int32_t type, std::function<void()> callback) {
    const auto operation = static_cast<GuideOp>(type);
    // The enum runs from 1 to 6 without gaps, so two comparisons suffice: 0 and 7 are ignored. A
    // second callback for the same operation replaces the first.
    if (operation < GuideOp::Move || operation > GuideOp::DragonSkill) return;
    m_GuideCallbacks[operation] = std::move(callback);
}

void FightComponent::RunGuideCallback(GuideOp operation) {
    const auto found = m_GuideCallbacks.find(operation);
    if (found == m_GuideCallbacks.end()) return;

    // A copy, since it may replace itself. Its replacement is then cleared too.
    if (const auto callback = found->second) callback();
    // Erased by key, not through `found`: the callback may start a fight, which empties the map
    // and leaves the iterator dangling. Erasing a key that is already gone does nothing.
    m_GuideCallbacks.erase(operation);
}

}  // namespace tavro
