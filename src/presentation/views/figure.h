#pragma once

#include <optional>
#include <string>

#include "platform/engine/animation/skeleton.h"

namespace tavro {

/// The skeleton of a view, which its prefab may lack. Without one, nothing happens; an animation or a skin that is
/// missing is reported and skipped.
class Figure {
public:
    Figure() = default;
    /// `skeleton` may be null. `prefabName` is for reports.
    Figure(Skeleton* skeleton, std::string prefabName) : m_Skeleton(skeleton), m_PrefabName(std::move(prefabName)) {}

    explicit operator bool() const { return m_Skeleton != nullptr; }
    Skeleton* Get() const { return m_Skeleton; }

    /// Puts it back as its prefab has it.
    void Reset();
    /// As `Reset`, and from now on it moves only by `Advance`, so that it stands still in a pause.
    void TakeOver(std::optional<float> mixSeconds = {});
    void Advance(float seconds);

    bool HasAnimation(const std::string& name) const { return m_Skeleton && m_Skeleton->HasAnimation(name); }
    void Play(const std::string& name, Playback playback = {.Loop = true});
    void Append(const std::string& name, Playback playback = {.Loop = true});
    void Stop();
    void SetSkin(const std::string& name);

    /// Leaves the opacity as it is.
    void SetColor(Vector3 color);
    void SetAlpha(float alpha);
    void SetSortingOrder(int32_t order);

    /// Adds the colour on top of the figure, with an intensity from 0 to 1.
    void Flash(Vector3 color, float intensity);
    void EndFlash();

private:
    bool CanPlay(const std::string& name) const;

    Skeleton* m_Skeleton = nullptr;
    std::string m_PrefabName;
};

}  // namespace tavro
