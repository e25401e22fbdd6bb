/*
 * Loading looks for a living asset first, and otherwise reads the bytes and decodes them by the
 * ending of the name. Decoding can call back into loading, since prefabs, atlases and flipbooks
 * fetch what they refer to, so a stack of names in progress guards against circles. The cache
 * holds weak pointers and keeps nothing alive itself.
 */
#include "platform/engine/assets/asset_cache.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/error.h"
#include "core/lists.h"
#include "core/log.h"
#include "platform/engine/animation/flipbook.h"
#include "platform/engine/assets/prefab.h"
#include "platform/engine/assets/sprite_atlas.h"
#include "platform/engine/audio.h"
#include "platform/engine/backend.h"
#include "platform/engine/engine.h"

namespace tavro {
namespace {

bool EndsWithAny(std::string_view name, std::initializer_list<std::string_view> endings) {
    return std::ranges::any_of(endings, [&](std::string_view ending) { return name.ends_with(ending); });
}

}  // namespace

std::shared_ptr<Asset> AssetCache::Load(const std::string& name) {
    if (const auto loaded = m_Loaded.find(name); loaded != m_Loaded.end()) {
        if (auto asset = loaded->second.lock()) return asset;
    }
    if (!Source) throw InvalidOperationError("there is nowhere to load '{0}' from", name);
    std::shared_ptr<Asset> asset = Decode(name, Source(name));
    // Remembered only once decoding has succeeded, so a name that failed is read again at the next
    // request.
    m_Loaded[name] = asset;
    return asset;
}

Sprite AssetCache::LoadSprite(const std::string& reference, const std::string& referrer) {
    if (reference.empty()) return {};
    const size_t hash = reference.find('#');
    // "./all.spriteatlas#hero" in "Ships/a.prefab" gives the name "Ships/all.spriteatlas" and the
    // sprite "hero". Without a '#', `substr` takes the whole reference.
    const std::string name = Resolve(referrer, reference.substr(0, hash));
    if (hash == std::string::npos) return Sprite::Whole(Load<Texture>(name));
    return Load<SpriteAtlas>(name)->Get(reference.substr(hash + 1));
}

std::shared_ptr<Asset> AssetCache::Decode(const std::string& name, std::string bytes) {
    // An unfinished asset is not in `m_Loaded` yet, so a circle comes back to here. If a needs b
    // and b needs a, the message grows on its way out to "a: b: 'a' refers to itself".
    if (Contains(m_Decoding, name)) throw DataError("'{0}' refers to itself", name);
    m_Decoding.push_back(name);
    try {
        std::shared_ptr<Asset> asset = DecodeByKind(name, std::move(bytes));
        // The name is set only after construction, which is why constructors that need it take it
        // as an argument.
        asset->Name = name;
        m_Decoding.pop_back();
        return asset;
    } catch (const std::exception& error) {
        m_Decoding.pop_back();
        // A limit is said here, once, since whoever asked for the asset may take its failure quietly.
        if (dynamic_cast<const LimitError*>(&error)) Log::Warning("{0}: {1}", name, error.what());
        throw DataError("{0}: {1}", name, error.what());
    }
}

// Endings are compared with their case: "hero.PNG" becomes a `BytesAsset`, and asking for it as a
// `Texture` fails.
std::shared_ptr<Asset> AssetCache::DecodeByKind(const std::string& name, std::string bytes) {
    Backend& backend = m_Engine.Backend;
    if (EndsWithAny(name, {".png", ".svg"})) return std::make_shared<Texture>(backend.DecodeImage(bytes));
    if (EndsWithAny(name, {".mp3", ".ogg", ".wav"})) return std::make_shared<AudioClip>(backend.DecodeSound(bytes));
    if (EndsWithAny(name, {".flipbook", "_SkeletonData.asset"})) {
        return std::make_shared<Flipbook>(name, ParseJson(bytes), *this);
    }
    if (name.ends_with(".spriteatlas")) return std::make_shared<SpriteAtlas>(name, bytes, *this);
    if (name.ends_with(".prefab")) return std::make_shared<Prefab>(name, bytes, m_Engine);
    return std::make_shared<BytesAsset>(std::move(bytes));
}

std::string AssetCache::Resolve(const std::string& referrer, const std::string& reference) {
    if (!reference.starts_with("./") && !reference.starts_with("../")) return reference;
    // From "Ships/Parts/a.prefab", "../hero.png" becomes "Ships/Parts/../hero.png" and then
    // "Ships/hero.png". Normalizing gives a file one key in the cache however it is reached.
    return (std::filesystem::path(referrer).parent_path() / reference).lexically_normal().generic_string();
}

void AssetCache::RejectKind(const std::string& name) { throw DataError("'{0}' is another kind of asset", name); }

}  // namespace tavro
