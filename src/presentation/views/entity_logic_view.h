#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fight/framework/entity_view.h"
#include "fight/framework/records/enums/entity_enums.h"
#include "platform/framework/entities/entity_logic.h"
#include "presentation/views/smooth_move.h"

namespace tavro {

class BaseEntity;
class EntityViewHelper;
class GameView;
class ParticleSystem;
class WorldSystem;

/// Draws one entity of the running fight, and afterwards, from its pool, others. It never changes the fight.
///
/// A view that is shown under a negative id, or finds no entity of its type, hides itself at once. So a derived class
/// has an entity from `OnLink` to `OnUnlink`, and hears of no other showing. The fight may have been destroyed by the
/// time of `OnUnlink`; its memory is still there.
class EntityLogicView : public EntityLogic, public IEntityView {
public:
    void ChangeAnimation(const std::string& /*animationName*/, bool /*loop*/) override {}
    void RefreshBuffIcon(CAttribute& /*cAttribute*/) override {}
    void PlaySkillAnimation(const std::vector<AnimTimeInfo>& /*queue*/) override {}
    void ChangeSkin(const std::string& /*skinName*/) override {}
    void HideEntityChild(const std::string& /*childName*/) override {}
    void ActiveEntityChild(const std::string& /*childName*/) override {}
    void StopParticleName(const std::string& /*particleName*/) override {}
    void PlayParticleName(const std::string& /*particleName*/) override {}
    void StopAnimatorName(const std::string& /*childName*/) override {}
    void PlayAnimatorName(const std::string& /*childName*/) override {}
    void PlayAnimation(const std::string& /*animName*/) override {}
    void ChangeStatePos(LVector2 /*pos*/) override {}
    void GetPropEvent() override {}
    void ForceSetSelfBulletAlpha() override {}
    void SetViewActive(bool active) override { GetNode().SetActive(active); }

    int32_t WorldTick() const;

    /// The share of its lag behind the entity that it makes up each frame.
    const float FixRatio;
    SmoothMove SmoothMoveData;

    // Null while it is hidden.
    WorldSystem* World = nullptr;
    std::shared_ptr<BaseEntity> EntityData;

protected:
    EntityLogicView(EntityType entityType, float fixRatio) : FixRatio(fixRatio), m_EntityType(entityType) {}

    /// Once for each copy of the prefab, which is still as it was authored, and whose root still has its name.
    virtual void FindParts() {}
    /// Sets the view up for `EntityData`, and ends with `UpdateByData(true, 0)`.
    virtual void OnLink() = 0;
    /// Reads the entity: at the show, even in a pause, and then in every frame outside one.
    virtual void UpdateByData(bool onShow, float elapseSeconds) = 0;
    virtual void OnUnlink() {}

    void Hide();
    /// Moves the view toward a position of the logic, in whole units.
    void SmoothTransform(LVector2 dataPos, float elapseSeconds, bool noLerp);
    /// Restarts the particle systems that do not loop.
    void ResetParticle();

    std::shared_ptr<GameView> m_GameView;            ///< Null while it is hidden.
    EntityViewHelper* m_EntityViewHelper = nullptr;  ///< Null when the prefab has none.
    std::vector<ParticleSystem*> m_Particles;        ///< Inactive ones too.

private:
    void OnInit(const std::any& userData) final;
    void OnShow(const std::any& userData) final;
    void OnUpdate(const FrameTime& time) final;
    void OnHide() final;

    std::shared_ptr<BaseEntity> FindEntity(const std::any& userData) const;
    void PlaceAsInPrefab();

    const EntityType m_EntityType;
    Vector2 m_PrefabPosition{0, 0};
    Vector2 m_PrefabScale{1, 1};
    float m_PrefabRotation = 0;
};

}  // namespace tavro
