#pragma once

namespace tavro {

class CameraController;

/// The camera's shakes by name.
inline constexpr const char* ShakePresetsAsset = "Assets/GameMain/TavroRes/GameConfigs/ShakePresets.asset";

/// Gives the controller the content's presets, in a later frame. Content without that asset has none.
void LoadShakePresets(CameraController& controller);

}  // namespace tavro
