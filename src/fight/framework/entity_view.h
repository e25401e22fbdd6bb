#pragma once

#include <string>
#include <vector>

#include "math/lvector2.h"

namespace tavro {

class CAttribute;
struct AnimTimeInfo;

/// What the logic tells the view of one entity. An entity may have none, and a view never changes fight state.
class IEntityView {
public:
    virtual ~IEntityView() = default;

    virtual void ChangeAnimation(const std::string& animationName, bool loop) = 0;
    virtual void RefreshBuffIcon(CAttribute& cAttribute) = 0;
    virtual void PlaySkillAnimation(const std::vector<AnimTimeInfo>& queue) = 0;
    virtual void ChangeSkin(const std::string& skinName) = 0;
    virtual void HideEntityChild(const std::string& childName) = 0;
    virtual void ActiveEntityChild(const std::string& childName) = 0;
    virtual void StopParticleName(const std::string& particleName) = 0;
    virtual void PlayParticleName(const std::string& particleName) = 0;
    virtual void StopAnimatorName(const std::string& childName) = 0;
    virtual void PlayAnimatorName(const std::string& childName) = 0;
    virtual void PlayAnimation(const std::string& animName) = 0;
    virtual void ChangeStatePos(LVector2 pos) = 0;
    /// The prop was picked up.
    virtual void GetPropEvent() = 0;
    virtual void ForceSetSelfBulletAlpha() = 0;
    virtual void SetViewActive(bool active) = 0;
};

}  // namespace tavro
