/*
 * Builds the background when the level starts and then keeps its tiles moving. DoStart settles on
 * one background id, and each layer in that record becomes a column of stacked tiles with its own
 * speed and camera factors. The tiles live in the game state, so DoUpdate and ActiveChild look
 * them up there and the system holds no list of its own.
 */
#include "fight/systems/background_system.h"

#include "core/text.h"
#include "fight/entities/background_entity.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/records/background_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/entity_lists.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

constexpr int TilesPerLayer = 3;
constexpr LFloat FirstTileY = -500;

}  // namespace

void BackgroundSystem::DoStart() {
    const BackgroundInfo& background = GameConfigService->RequireInfo<BackgroundInfo>(ChooseBackgroundId());
    int layerNumber = 0;
    for (const BgLayerInfo& layer : background.BgLayerInfoList) {
        CreateLayer(layer, Format("background{0}_{1}", background.BackgroundId, ++layerNumber));
    }
}

int BackgroundSystem::ChooseBackgroundId() const {
    // A test background counts only when positive, then comes the set-up data unless it is 0, and
    // last the level's own choice.
    if (ConstStateService->TestBackground > 0) return ConstStateService->TestBackground;
    const int fromSetUp = ConstStateService->ConstData->Background;
    return fromSetUp != 0 ? fromSetUp : World->LevelSystem->Info->BackgroundId;
}

void BackgroundSystem::CreateLayer(const BgLayerInfo& layer, const std::string& prefabName) {
    // A layer with a negative speed ratio gets all its y values negated, so it is laid out and
    // reset the other way round.
    const int mirror = layer.MoveSpeedRatio < 0 ? -1 : 1;
    // For a height of 1000 this is 1500: the tiles start at y -500, 500 and 1500, with ResetTarget
    // -2000 and ResetPosition 1000. The two lie 3000 apart, the length of the whole stack, so a
    // tile moved from one to the other keeps its spacing.
    const LFloat halfSpan = layer.Height * TilesPerLayer / 2;

    for (int index = 0; index < TilesPerLayer; ++index) {
        BackgroundEntity& tile = GameStateService->CreateBackground();
        tile.PrefabName = prefabName;
        tile.Transform.Pos.y = (FirstTileY + layer.Height * index) * mirror;
        tile.ResetTarget = (FirstTileY - halfSpan) * mirror;
        tile.ResetPosition = (FirstTileY + halfSpan) * mirror;
        tile.MoveSpeedRatio = layer.MoveSpeedRatio;
        tile.FollowCameraRatio = layer.FollowCameraRatio;
        tile.FollowCameraScale = layer.FollowCameraScale;
        tile.DoStart();
    }
}

void BackgroundSystem::DoUpdate(LFloat deltaTime) { UpdateEntities<BackgroundEntity>(*GameStateService, deltaTime); }

void BackgroundSystem::ActiveChild(const std::string& childName, bool active) const {
    for (const BackgroundEntity* tile : GameStateService->GetEntities<BackgroundEntity>()) {
        if (!tile->EntityView) continue;
        if (active) {
            tile->EntityView->ActiveEntityChild(childName);
        } else {
            tile->EntityView->HideEntityChild(childName);
        }
    }
}

}  // namespace tavro
