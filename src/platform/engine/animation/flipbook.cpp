/*
 * Reads a flipbook from JSON and works out its look at a given time. The constructor checks the
 * clips and loads the sprites of the figure, its frames and its skins, so that PoseAt loads
 * nothing. PoseAt takes two neighbouring frames from FramesAt, blends their placement and tint,
 * and lets SpriteOf choose the picture. It changes nothing, so players can share one flipbook
 * while each keeps its own time.
 */
#include "platform/engine/animation/flipbook.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/behaviour_data.h"

namespace tavro {

TAVRO_RECORD(FlipbookFrame, Image, Offset, Rotation, Scale, Tint);
TAVRO_RECORD(FlipbookEvent, Time, Name);
TAVRO_RECORD(FlipbookClip, Duration, Loop, Smooth, Frames, Events);
TAVRO_RECORD(FlipbookSkin, Tint, Images);
TAVRO_RECORD(FlipbookFile, Image, Size, Pivot, Clips, Skins, Bones);

struct FlipbookReference {
    std::string Flipbook;
};
TAVRO_RECORD(FlipbookReference, Flipbook);

namespace {

/// A moment of a clip: the frame shown, the one it glides to, and how far it has got.
struct FramePair {
    const FlipbookFrame& Shown;
    const FlipbookFrame& Next;
    float Fraction;
};

FramePair FramesAt(const FlipbookClip* clip, double time, bool loop) {
    static const FlipbookFrame atRest;
    if (!clip || clip->Frames.empty()) return {atRest, atRest, 0};

    const size_t count = clip->Frames.size();
    const double laps = time / clip->Duration;
    // Looping keeps only the part of the present lap: 5 seconds into a 2-second clip are 2.5 laps
    // and give 0.5. Otherwise progress stays at 1 after the end.
    const double progress = loop ? laps - std::floor(laps) : std::min(laps, 1.0);

    // A clip that glides and does not come round arrives at its last frame as it ends.
    const size_t steps = clip->Smooth && !loop ? count - 1 : count;
    const double position = progress * static_cast<double>(steps);
    // At progress 1 the position of a clip that is not smooth equals `count`, which the limit
    // turns back into the last frame.
    const size_t index = position > 0 ? std::min(static_cast<size_t>(position), count - 1) : 0;
    const float fraction = clip->Smooth ? static_cast<float>(position - static_cast<double>(index)) : 0;
    // The wrap lets a smooth loop glide from its last frame to its first; without looping the
    // fraction is 0 there.
    return {clip->Frames[index], clip->Frames[(index + 1) % count], fraction};
}

}  // namespace

Flipbook::Flipbook(const std::string& name, const Json& json, AssetCache& assets, std::string_view path)
    : FlipbookFile(FromJsonValue<FlipbookFile>(json, path)) {
    Name = name;
    const auto load = [&](const std::string& image) { m_Sprites[image] = assets.LoadSprite(image, name); };
    load(Image);
    for (const auto& [clipName, clip] : Clips) {
        // FramesAt divides by the duration; this form of the test refuses NaN too.
        if (!(clip.Duration > 0)) throw DataError("the clip '{0}' has no duration", clipName);
        for (const FlipbookFrame& frame : clip.Frames) load(frame.Image);
    }
    for (const auto& [skinName, skin] : Skins) {
        // Stored under the replacement's own name, which is what SpriteOf looks up.
        for (const auto& [image, replacement] : skin.Images) load(replacement);
    }
}

std::shared_ptr<const Flipbook> Flipbook::OfEntry(const BehaviourData& data) {
    const std::string reference = data.As<FlipbookReference>().Flipbook;
    if (!reference.empty()) return data.Load<Flipbook>(reference);
    return std::make_shared<Flipbook>(data.PrefabName, data.Entry, data.Assets, data.Path);
}

FlipbookPose Flipbook::PoseAt(const FlipbookClip* clip, double time, bool loop, const FlipbookSkin* skin) const {
    const auto [shown, next, fraction] = FramesAt(clip, time, loop);
    return {
        .Sprite = &SpriteOf(shown, skin),
        .Placement = Affine::Of(Lerp(shown.Offset, next.Offset, fraction),
                                Lerp(shown.Rotation, next.Rotation, fraction), Lerp(shown.Scale, next.Scale, fraction)),
        .Tint = Lerp(shown.Tint, next.Tint, fraction) * (skin ? skin->Tint : Color()),
    };
}

const Sprite& Flipbook::SpriteOf(const FlipbookFrame& frame, const FlipbookSkin* skin) const {
    const std::string& image = frame.Image.empty() ? Image : frame.Image;
    // The default image is filled in first, so a skin can replace that too.
    const std::string* replacement = skin ? skin->Images.Find(image) : nullptr;
    return m_Sprites.at(replacement ? *replacement : image);
}

}  // namespace tavro
