/*
 * Checks the operation first, then hands the child's name to the one view method that matches it.
 */
#include "fight/entities/child_operation.h"

#include "core/error.h"
#include "fight/framework/entity_view.h"

namespace tavro {

void ApplyChildOperation(IEntityView* view, BulletChildOperateType type, const std::string& childName) {
    // Relies on `Hide` and `PlayAnimatorName` being the lowest and highest values of the enum. An
    // operation added beyond either end is rejected until this range is widened with it.
    if (type < BulletChildOperateType::Hide || type > BulletChildOperateType::PlayAnimatorName) {
        throw OutOfRangeError("unknown child operation {0} for \"{1}\"", static_cast<int>(type), childName);
    }
    if (!view) return;

    switch (type) {
        case BulletChildOperateType::Hide: return view->HideEntityChild(childName);
        case BulletChildOperateType::Active: return view->ActiveEntityChild(childName);
        case BulletChildOperateType::StopParticle: return view->StopParticleName(childName);
        case BulletChildOperateType::PlayParticle: return view->PlayParticleName(childName);
        case BulletChildOperateType::StopAnimator: return view->StopAnimatorName(childName);
        case BulletChildOperateType::PlayAnimatorName: return view->PlayAnimatorName(childName);
    }
}

}  // namespace tavro
