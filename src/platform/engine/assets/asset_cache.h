#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/asset.h"

namespace tavro {

class Engine;
struct Sprite;

/// Turns files into assets, and hands out the same asset again for as long as someone holds it.
///
/// The name's ending decides what a file becomes: ".prefab" a `Prefab`; ".png" or ".svg" a `Texture`; ".mp3", ".ogg"
/// or ".wav" an `AudioClip`; ".spriteatlas" a `SpriteAtlas`; ".flipbook" or "_SkeletonData.asset" a `Flipbook`; and
/// anything else a `BytesAsset`.
class AssetCache {
public:
    explicit AssetCache(Engine& engine) : m_Engine(engine) {}

    /// Loads it at once, with all that it refers to. Raises an error that names the asset.
    std::shared_ptr<Asset> Load(const std::string& name);

    /// Raises a DataError as well when the asset is no `T`.
    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        auto asset = std::dynamic_pointer_cast<T>(Load(name));
        if (!asset) RejectKind(name);
        return asset;
    }

    /// A whole texture ("Ships/hero.png") or one sprite of an atlas ("Ships/all.spriteatlas#hero"), as the asset
    /// `referrer` refers to it. An empty reference gives the sprite that stands for flat colour.
    Sprite LoadSprite(const std::string& reference, const std::string& referrer = "");

    /// Makes an asset of bytes that came from elsewhere, without remembering it.
    std::shared_ptr<Asset> Decode(const std::string& name, std::string bytes);

    /// The name that a reference in the asset `referrer` stands for: one that starts with "./" or "../" is relative
    /// to the referrer's folder, and any other is a name already.
    static std::string Resolve(const std::string& referrer, const std::string& reference);

    /// Reads the bytes of a named file or raises an error. It must refuse names that lead out of the content.
    std::function<std::string(const std::string& name)> Source;

private:
    [[noreturn]] static void RejectKind(const std::string& name);
    std::shared_ptr<Asset> DecodeByKind(const std::string& name, std::string bytes);

    Engine& m_Engine;
    std::map<std::string, std::weak_ptr<Asset>> m_Loaded;
    std::vector<std::string> m_Decoding;  ///< The chain of assets that wait for one another.
};

}  // namespace tavro
