#pragma once

#include <memory>
#include <string>

#include "core/json.h"
#include "platform/engine/assets/asset_cache.h"
#include "platform/engine/assets/texture.h"
#include "platform/engine/geometry_records.h"

namespace tavro {

/// A behaviour's entry in a prefab, for its constructor to read.
class BehaviourData {
public:
    /// The entry as a record; keys that the record lacks are ignored, so a class and its base may each read theirs.
    template <class Record>
    Record As() const {
        return FromJsonValue<Record>(Entry, Path);
    }

    /// Loads an asset that the entry refers to, which may be by a name relative to the prefab.
    template <class T>
    std::shared_ptr<T> Load(const std::string& reference) const {
        return Assets.Load<T>(AssetCache::Resolve(PrefabName, reference));
    }

    Sprite LoadSprite(const std::string& reference) const { return Assets.LoadSprite(reference, PrefabName); }

    const Json& Entry;
    const std::string& Path;  ///< Of the entry within the prefab, for errors.
    const std::string& PrefabName;
    AssetCache& Assets;
};

}  // namespace tavro
