/*
 * Takes a view through its life: prepared once, then shown, updated and hidden, perhaps many
 * times. `OnShow` looks up the entity, links the two, puts the root back and hands over to
 * `OnLink`; `OnUpdate` then passes on each frame outside a pause, and `OnHide` undoes the link.
 * `EntityData` marks a linked view: while it is null, `OnHide` has nothing to undo.
 */
#include "presentation/views/entity_logic_view.h"

#include "app/game_entry.h"
#include "core/text.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "math/conversions.h"
#include "platform/engine/animation/particle_system.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/fight_component.h"
#include "presentation/game_view.h"
#include "presentation/helpers/entity_view_helper.h"
#include "presentation/views/entity_extension.h"

namespace tavro {

int32_t EntityLogicView::WorldTick() const { return World ? World->Tick : 0; }

void EntityLogicView::OnInit(const std::any& /*userData*/) {
    const Node& root = GetNode();
    // Recorded before any showing can move the root; `PlaceAsInPrefab` restores these values.
    m_PrefabPosition = root.Position;
    m_PrefabScale = root.Scale;
    m_PrefabRotation = root.Rotation;
    m_EntityViewHelper = root.Get<EntityViewHelper>();
    m_Particles = root.GetAllInChildren<ParticleSystem>(Search::IncludeInactive);
    FindParts();
}

void EntityLogicView::OnShow(const std::any& userData) {
    GetNode().Name = Format("[Entity {0}]", Id());
    EntityData = FindEntity(userData);
    // Leaves before anything is linked. `OnHide` then finds `EntityData` null and returns, so
    // `OnUnlink` never runs without an `OnLink`.
    if (!EntityData) return Hide();

    World = EntityData->World;
    m_GameView = GameEntry::Fight->GameView;
    // One that shows an entity under another id is not the view that the logic talks to.
    if (EntityData->EntityId == Id()) {
        EntityData->EntityView = this;
        SetViewActive(EntityData->IsViewActive);
    }
    // A view from the pool still stands where its last showing left it. This must precede
    // `OnLink`, whose first update places it for the new entity.
    PlaceAsInPrefab();
    OnLink();
}

std::shared_ptr<BaseEntity> EntityLogicView::FindEntity(const std::any& userData) const {
    const WorldSystem* const world = GameEntry::Fight->GetLogicWorld();
    // A view that an earlier fight asked for may arrive while the next one's world has yet to start.
    const bool hasStarted = world && world->GameStateService;
    if (Id() < 0 || !hasStarted || !GameEntry::Fight->GameView) return nullptr;

    // The world's own entity under this id comes first. The given one counts only for a hero or a
    // player that the world does not know by this id.
    std::shared_ptr<BaseEntity> entity = ShareEntity(world->GameStateService->GetEntity(Id()));
    const bool takesGivenEntity = m_EntityType == EntityType::Hero || m_EntityType == EntityType::Player;
    // Given a pointer, `any_cast` returns null for empty or different user data instead of
    // throwing.
    const auto* const given = std::any_cast<std::shared_ptr<BaseEntity>>(&userData);
    if (!entity && takesGivenEntity && given) entity = *given;
    // Derived views rely on this check: `HeroView::HeroData` casts without one.
    return entity && entity->EntityType == m_EntityType ? entity : nullptr;
}

void EntityLogicView::PlaceAsInPrefab() {
    Node& root = GetNode();
    root.Position = m_PrefabPosition;
    root.Scale = m_PrefabScale;
    root.Rotation = m_PrefabRotation;
}

void EntityLogicView::OnUpdate(const FrameTime& time) {
    if (!GameEntry::Fight->IsGamePause()) UpdateByData(false, time.Delta);
    // The helper advances in a pause too. `IsShown` is asked after the update, in which a derived
    // view can call `Hide`.
    if (m_EntityViewHelper && IsShown()) m_EntityViewHelper->Advance(time.Delta);
}

void EntityLogicView::OnHide() {
    if (!EntityData) return;
    // Another view may be the one linked to the entity, and its link must stay.
    if (EntityData->EntityView == this) EntityData->EntityView = nullptr;
    if (m_EntityViewHelper) m_EntityViewHelper->OnHide();
    // Comes before the members are cleared, since a derived class may still need them.
    OnUnlink();
    World = nullptr;
    m_GameView.reset();
    EntityData.reset();
}

void EntityLogicView::Hide() { EntityExtension::HideEntity(*GameEntry::Entity, *this); }

void EntityLogicView::SmoothTransform(LVector2 dataPos, float elapseSeconds, bool noLerp) {
    // Needs a linked view, as `World` and `m_GameView` are read unchecked. Any one of three
    // conditions turns smoothing off: the caller's wish, the game view's setting, or a fight that
    // is not simulating.
    const SmoothMove::Frame frame{.WorldTick = World->Tick,
                                  .TickSeconds = World->ConstStateService->UpdateDeltaTimeFloat,
                                  .ElapseSeconds = elapseSeconds,
                                  .FixRatio = FixRatio,
                                  .NoLerp = noLerp || m_GameView->EntityNoLerp || !GameEntry::Fight->IsSimulating()};
    Node& root = GetNode();
    root.Position = SmoothMoveData.Follow(root.Position, ToWholeUnits(dataPos), frame);
}

void EntityLogicView::ResetParticle() {
    for (ParticleSystem* particles : m_Particles) {
        if (!particles->Loop && particles->IsRunning()) particles->Replay();
    }
}

}  // namespace tavro
