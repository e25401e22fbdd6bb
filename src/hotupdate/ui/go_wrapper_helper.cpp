/*
 * Ties an asset and a widget to the node, and gives the widget hooks that write to or clear the
 * material overrides of the skeleton found under that node.
 */
#include "hotupdate/ui/go_wrapper_helper.h"

#include "platform/engine/animation/skeleton.h"
#include "platform/engine/scene/node.h"

namespace tavro {
namespace {

/// The widget may outlive the skeleton.
MaterialHooks HooksFor(SceneRef<Skeleton> skeleton) {
    const auto materialOverride = [skeleton](const MaterialHooks::Replacements& replacements) {
        if (!skeleton) return;
        for (const auto& [source, replacement] : replacements) skeleton->MaterialOverrides[source] = replacement;
    };
    const auto cleanMaterialOverride = [skeleton] {
        if (skeleton) skeleton->MaterialOverrides.clear();
    };
    return {materialOverride, cleanMaterialOverride};
}

}  // namespace

void GoWrapperHelper::Init(std::shared_ptr<tavro::Asset> asset, SceneWidget* goWrapper) {
    Asset = std::move(asset);
    m_GoWrapper.reset();
    // The asset is already stored here, so a call without a widget still holds it, while
    // GoWrapper() gives null.
    if (!goWrapper) return;

    m_GoWrapper = std::static_pointer_cast<SceneWidget>(goWrapper->shared_from_this());
    // With no skeleton found, the widget's skeleton hooks stay as they were.
    if (auto* skeleton = Owner().GetInChildren<Skeleton>()) goWrapper->SkeletonMaterialHooks = HooksFor(skeleton);
    goWrapper->GeneralMaterialHooks = {};
}

}  // namespace tavro
