#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "platform/engine/assets/texture.h"

namespace tavro {

class AssetCache;
class BehaviourData;

struct FlipbookFrame {
    std::string Image;  ///< Empty for the flipbook's own.
    Vector2 Offset{0, 0};
    float Rotation = 0;
    Vector2 Scale{1, 1};
    Color Tint;
};

struct FlipbookEvent {
    float Time = 0;
    std::string Name;
};

struct FlipbookClip {
    float Duration = 1;   ///< Seconds, shared evenly by the frames.
    bool Loop = true;     ///< For an animator; a skeleton is told each time.
    bool Smooth = false;  ///< Glides from each frame's place and tint to the next one's.
    std::vector<FlipbookFrame> Frames;
    std::vector<FlipbookEvent> Events;
};

struct FlipbookSkin {
    Color Tint;
    OrderedMap<std::string, std::string> Images;  ///< What is shown in place of what.
};

/// All that a flipbook's file says.
struct FlipbookFile {
    std::string Image;
    Vector2 Size{0, 0};
    Vector2 Pivot{0.5f, 0.5f};
    OrderedMap<std::string, FlipbookClip> Clips;
    OrderedMap<std::string, FlipbookSkin> Skins;
    OrderedMap<std::string, Vector2> Bones;
};

/// How a flipbook looks at one moment.
struct FlipbookPose {
    const tavro::Sprite* Sprite = nullptr;
    Affine Placement;
    Color Tint;
};

/// Frame animations of one figure, with its skins and the named points that other things can follow.
class Flipbook : public Asset, public FlipbookFile {
public:
    /// `name` is that of the asset which holds the JSON, and `path` where the JSON lies within it.
    Flipbook(const std::string& name, const Json& json, AssetCache& assets, std::string_view path = "");

    /// The flipbook that a behaviour's entry names under "Flipbook", or else the one that the entry itself spells out.
    static std::shared_ptr<const Flipbook> OfEntry(const BehaviourData& data);

    /// With no clip, it is the figure at rest.
    FlipbookPose PoseAt(const FlipbookClip* clip, double time, bool loop, const FlipbookSkin* skin) const;

private:
    const Sprite& SpriteOf(const FlipbookFrame& frame, const FlipbookSkin* skin) const;

    std::map<std::string, Sprite> m_Sprites;
};

}  // namespace tavro
