/*
 * Runs camera scripts as entities: a nonzero id becomes a camera entity, started at once and then
 * updated with the rest.
 */
#include "fight/systems/camera_system.h"

#include "fight/entities/camera_entity.h"
#include "fight/systems/entity_lists.h"

namespace tavro {

void CameraSystem::DoUpdate(LFloat deltaTime) { UpdateEntities<CameraEntity>(*GameStateService, deltaTime); }

void CameraSystem::CreateCameraEvent(int id) {
    if (id == 0) return;
    CameraEntity& camera = GameStateService->CreateCamera();
    camera.CameraId = id;
    camera.DoStart();
}

}  // namespace tavro
