/*
 * Supplies loading and views for a preview fight. Loading is reported as complete in a single
 * step, and the views pass through a queue: requests are filtered by entity type and shown when
 * `ApplyAddView` runs. The animation camera is on only between `DoStart` and `DoDestroy`.
 */
#include "presentation/services/anim_services.h"

#include "app/game_entry.h"
#include "app/screen/camera_component.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/services.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/scene/node.h"

namespace tavro {
namespace {

bool ViewEndsWithEntity(EntityType type) {
    return type == EntityType::Player || type == EntityType::Hero || type == EntityType::Enemy ||
           type == EntityType::Bullet;
}

}  // namespace

void AnimResService::DoDestroy() {
    m_IsDestroy = true;
    UnloadAllRows();
}

void AnimResService::LoadGameResource() {
    // A call that comes after the service was destroyed must not report its loading as complete.
    if (HasDestroy()) return;
    m_StartLoadResource = true;
    // A total of one, counted at once, makes the progress 1 of 1.
    LoadingService->SetTotalResCount(1);
    LoadingService->AddResProgress();
    GameStateService->ClearStateSet();
}

void AnimViewService::DoStart() {
    Camera& camera = *GameEntry::Camera->AnimCamera;
    // The target is set before the camera is switched on and taken away after it is switched off,
    // so these methods never leave it active without one.
    camera.Target = RenderTexture;
    camera.Owner().SetActive(true);
}

void AnimViewService::DoDestroy() {
    m_NeedCheckList.Close();
    Camera& camera = *GameEntry::Camera->AnimCamera;
    camera.Owner().SetActive(false);
    camera.Target = nullptr;
    RenderTexture = nullptr;
}

void AnimViewService::RequestAddView(BaseEntity& entity) {
    // Dragons are accepted here but are not in the shared check, which also decides on removal.
    const bool isShown = ViewEndsWithEntity(entity.EntityType) || entity.EntityType == EntityType::Dragon;
    if (isShown) m_NeedCheckList.Request(entity);
}

void AnimViewService::RemoveView(BaseEntity& entity) {
    if (ViewEndsWithEntity(entity.EntityType)) m_NeedCheckList.Remove(entity);
}

}  // namespace tavro
