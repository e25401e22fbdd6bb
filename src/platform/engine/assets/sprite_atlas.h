#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/assets/texture.h"

namespace tavro {

class AssetCache;

/// Named sprites that share one texture, so that they are drawn in one batch.
class SpriteAtlas : public Asset {
public:
    SpriteAtlas(const std::string& name, std::string_view json, AssetCache& assets);

    /// Raises a DataError for a name that it lacks.
    const Sprite& Get(const std::string& spriteName) const;

private:
    std::map<std::string, Sprite> m_Sprites;
};

}  // namespace tavro
