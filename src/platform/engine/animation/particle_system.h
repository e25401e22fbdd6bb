#pragma once

#include <optional>

#include "platform/engine/drawing/renderer.h"

namespace tavro {

struct ParticleSettings {
    int32_t Count = 1;
    float Lifetime = 0.5f;  ///< Seconds.
    bool Loop = false;      ///< A steady stream in place of one burst.
    bool Prewarm = false;   ///< A stream starts as if it had been flowing already.
    bool Stretch = false;   ///< Each particle is turned to point the way it flies.
    float Speed = 1;        ///< Of its clock.

    Vector2 Size{0, 0};  ///< Of a new particle; zero for the picture's own.
    float EndScale = 1;
    float Distance = 0;  ///< How far the fastest particle flies.
    float Spread = 360;  ///< The fan they fly in, in degrees about the x axis.

    // Both bend the fan.
    Vector2 ShapeScale{1, 1};
    float ShapeRotation = 0;
};

/// Copies of a picture that fly out from its node and fade. It plays whenever it starts running.
class ParticleSystem : public Renderer, public ParticleSettings {
public:
    static constexpr int32_t MostParticles = 256;

    ParticleSystem() : Renderer(RendererKind::Particle) {}
    explicit ParticleSystem(const BehaviourData& data);

    /// Does nothing while it is playing.
    void Play();

    /// Emits no more; what is in flight lives on.
    void Stop();

    /// Stops, and removes what is in flight.
    void Clear();

    /// Starts afresh, with nothing in flight.
    void Replay() {
        Clear();
        Play();
    }

    bool IsPlaying() const;

    void Draw(DrawList& list, const Affine& toPixels) override;

    tavro::Sprite Sprite;

protected:
    void OnEnable() override { Play(); }
    void OnUpdate(float seconds) override;
    void OnDisable() override { Clear(); }

private:
    /// How much of its life a particle has behind it, or nothing when it is not in flight.
    std::optional<float> ProgressOf(int32_t index) const;
    Affine PlacementOf(int32_t index, float progress) const;

    // Where each particle is follows from these two alone. Both count lifetimes since it started to play.
    std::optional<double> m_Age;
    std::optional<double> m_StoppedAt;
};

}  // namespace tavro
