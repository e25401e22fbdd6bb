/*
 * Loads the named camera shakes from a content asset and adds them to the fight camera's
 * controller, where they are looked up by name. The fight camera and its controller must exist
 * before the call.
 */
#include "presentation/game_view/shake_presets.h"

#include "app/game_entry.h"
#include "app/screen/camera_component.h"
#include "core/checked.h"
#include "core/json.h"
#include "core/ordered_map.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/drawing/camera_controller.h"
#include "platform/engine/geometry_records.h"
#include "platform/engine/scene/node.h"
#include "platform/framework/resources/resource_manager.h"
#include "presentation/helpers/missing_content.h"

namespace tavro {

TAVRO_RECORD(ShakePreset, Amplitude, Duration, Frequency);

void LoadShakePresets() {
    const Camera& fightCamera = Require(GameEntry::Camera->FightCamera, "the fight camera");
    auto& controller = Require(fightCamera.Owner().Get<CameraController>(), "the fight camera's controller");
    // The load ends after this function has returned, and the controller may be gone by then. The
    // scene reference tests false in that case, and the presets are dropped.
    const auto onLoaded = [camera = SceneRef(controller)](const std::string& text) {
        const auto presets = FromJson<OrderedMap<std::string, ShakePreset>>(text);
        if (camera) camera->ShakePresets.insert(presets.begin(), presets.end());
    };
    GameEntry::Resource->LoadBinary(ShakePresetsAsset, onLoaded, [](const LoadFailure& failure) {
        ReportMissingContent("the content", "readable asset", failure.AssetName);
    });
}

}  // namespace tavro
