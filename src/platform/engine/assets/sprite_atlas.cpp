/*
 * An atlas file names one picture and the regions of its sprites; the constructor loads the
 * picture and checks each region against it.
 */
#include "platform/engine/assets/sprite_atlas.h"

#include "core/json.h"
#include "platform/engine/assets/asset_cache.h"
#include "platform/engine/geometry_records.h"

namespace tavro {

struct AtlasFile {
    std::string Image;
    OrderedMap<std::string, Rect> Sprites;
};
TAVRO_RECORD(AtlasFile, Image, Sprites);

SpriteAtlas::SpriteAtlas(const std::string& name, std::string_view json, AssetCache& assets) {
    const auto file = FromJson<AtlasFile>(json);
    const Sprite whole = Sprite::Whole(assets.Load<Texture>(AssetCache::Resolve(name, file.Image)));
    for (const auto& [spriteName, region] : file.Sprites) {
        // A region equals its overlap with the picture only if it lies wholly inside. In a picture
        // 64 wide, one at 60 with width 8 is cut to 4 and refused.
        if (region.Intersection(whole.Region) != region) {
            throw DataError("the sprite '{0}' lies outside the picture", spriteName);
        }
        m_Sprites[spriteName] = {whole.Texture, region};
    }
}

const Sprite& SpriteAtlas::Get(const std::string& spriteName) const {
    const auto sprite = m_Sprites.find(spriteName);
    if (sprite == m_Sprites.end()) throw DataError("'{0}' has no sprite '{1}'", Name, spriteName);
    return sprite->second;
}

}  // namespace tavro
