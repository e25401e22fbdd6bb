#pragma once

#include <cstdint>

namespace tavro {

class Node;

/// Fades one pooled copy of a bullet's prefab as the player's settings ask, and moves it behind the hostile bullets.
/// What it has done to the copy stays through any number of showings, so it only ever applies a difference.
class BulletOpacity {
public:
    // Sorting layers.
    static constexpr const char* BULLET_ORIGINAL = "Bullet";
    static constexpr const char* BULLET_SELF = "BulletSelf";
    static constexpr const char* BULLET_TEAM = "BulletTeam";

    // The values by which a material may be faded.
    static constexpr const char* Y_OPACITY = "_YOpacity";
    static constexpr const char* ALPHA_ = "_Alpha";
    static constexpr const char* ALPHA = "Alpha";

    /// For a bullet of the local player.
    void ApplyOwnSetting(const Node& view);
    /// For a bullet of a team-mate.
    void ApplyTeamSetting(const Node& view);

private:
    void FadeTo(const Node& view, int32_t percent, const char* sortingLayer);

    int32_t m_Percent = 100;
};

}  // namespace tavro
