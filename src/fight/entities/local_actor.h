#pragma once

namespace tavro {

class CTransform2D;

/// Where a ship's view draws it: at the ship itself, or at its prediction in a multiplayer fight.
class ILocalPlayer {
public:
    virtual ~ILocalPlayer() = default;

    virtual const CTransform2D& LocalTransform() const = 0;
    /// The view no longer needs it.
    virtual void DestroyLocal() = 0;
};

/// The same for a hero's view.
class ILocalHero {
public:
    virtual ~ILocalHero() = default;

    virtual const CTransform2D& LocalTransform() const = 0;
    virtual void DestroyLocal() = 0;
};

}  // namespace tavro
