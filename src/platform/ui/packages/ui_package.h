#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/json.h"
#include "platform/engine/assets/texture.h"

namespace tavro {

class AudioClip;
struct UiFont;

/// Loads the files that a package refers to.
struct PackageFiles {
    std::function<Sprite(const std::string& reference)> LoadSprite;
    std::function<std::shared_ptr<AudioClip>(const std::string& reference)> LoadSound;
};

/// The items of one package, by name.
struct UiPackage {
    /// Raises a DataError that names the package.
    static UiPackage Read(const std::string& name, std::string_view json, const PackageFiles& files);

    std::map<std::string, std::shared_ptr<const Json>> Widgets;
    std::map<std::string, Sprite> Sprites;
    std::map<std::string, std::shared_ptr<const UiFont>> Fonts;
    std::map<std::string, std::shared_ptr<AudioClip>> Sounds;
};

}  // namespace tavro
