#pragma once

namespace tavro {

/// The camera's shakes by name.
inline constexpr const char* ShakePresetsAsset = "Assets/GameMain/TavroRes/GameConfigs/ShakePresets.asset";

/// Gives the fight camera the content's presets, in a later frame. Content without that asset has none.
void LoadShakePresets();

}  // namespace tavro
