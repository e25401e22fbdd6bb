#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/geometry.h"

namespace tavro {

/// The surface that the game draws on, in pixels, and the display it is on.
struct ScreenInfo {
    int32_t Width = 1080;
    int32_t Height = 1920;
    float Dpi = 96;
    int32_t DisplayWidth = 1080;
    int32_t DisplayHeight = 1920;
    int32_t RefreshRate = 60;

    Vector2 Size() const { return {Width, Height}; }
    std::string OrientationName() const { return Width > Height ? "LandscapeLeft" : "Portrait"; }
};

/// Facts about the machine.
struct DeviceInfo {
    std::string Name;
    std::string Model;
    std::string Processor;
    int32_t MemoryMegabytes = 0;
    std::string OperatingSystem;
    std::string Platform;
    std::string UniqueId;  ///< Empty where the machine offers none.
    std::string Reachability = "ReachableViaLocalAreaNetwork";
};

}  // namespace tavro
