/*
 * Draws a burst or a stream of particles without storing anything for each one. Play, Stop and
 * Clear set the clock `m_Age` and the moment `m_StoppedAt`, OnUpdate runs the clock, and Draw asks
 * ProgressOf which particles are in flight and PlacementOf where they are. Both answers depend on
 * the index, so a particle keeps its course from frame to frame.
 */
#include "platform/engine/animation/particle_system.h"

#include <cmath>

#include "platform/engine/scene/behaviour_data.h"

namespace tavro {

TAVRO_RECORD(ParticleSettings, Count, Lifetime, Loop, Prewarm, Stretch, Speed, Size, EndScale, Distance, Spread,
             ShapeScale, ShapeRotation);

struct ParticleImage {
    std::string Image;
};
TAVRO_RECORD(ParticleImage, Image);

namespace {

// Steps of an irrational size spread any number of particles evenly, and in no visible order.
constexpr float DirectionStep = 0.618034f;
constexpr float ReachStep = 0.414214f;

/// From 0 to 1, and one half for the first particle.
float Scatter(int32_t index, float step) { return std::fmod(0.5f + static_cast<float>(index) * step, 1.0f); }

}  // namespace

ParticleSystem::ParticleSystem(const BehaviourData& data)
    : Renderer(RendererKind::Particle, data),
      ParticleSettings(data.As<ParticleSettings>()),
      Sprite(data.LoadSprite(data.As<ParticleImage>().Image)) {
    if (Count < 1 || Count > MostParticles || !(Lifetime > 0)) {
        throw DataError("{0} needs 1 to {1} particles and a lifetime", data.Path, MostParticles);
    }
}

void ParticleSystem::Play() {
    if (IsPlaying()) return;
    // At age 1 each particle's first birth lies behind it, so the stream is full from the first
    // picture.
    m_Age = Loop && Prewarm ? 1 : 0;
    m_StoppedAt.reset();
}

void ParticleSystem::Stop() {
    if (!m_StoppedAt) m_StoppedAt = m_Age;
}

void ParticleSystem::Clear() {
    m_Age.reset();
    m_StoppedAt.reset();
}

bool ParticleSystem::IsPlaying() const { return m_Age && !m_StoppedAt && (Loop || *m_Age < 1); }

void ParticleSystem::OnUpdate(float seconds) {
    // The clock runs on after Stop, so that particles in flight can finish.
    if (m_Age) *m_Age += seconds * Speed / Lifetime;
}

void ParticleSystem::Draw(DrawList& list, const Affine& toPixels) {
    if (!m_Age) return;
    for (int32_t index = 0; index < Count; ++index) {
        const std::optional<float> progress = ProgressOf(index);
        if (!progress) continue;
        const Color fade = Color().Faded(1 - *progress * *progress);
        DrawSprite(list, Sprite, Size, {0.5f, 0.5f}, toPixels * PlacementOf(index, *progress), fade);
    }
}

std::optional<float> ParticleSystem::ProgressOf(int32_t index) const {
    const double firstBirth = Loop ? static_cast<double>(index) / Count : 0;
    // The latest birth: for index 1 of 4 at age 2.5 it is 0.25 + floor(2.25) = 2.25, a quarter of
    // a life ago.
    const double birth = Loop ? firstBirth + std::floor(*m_Age - firstBirth) : 0;
    const bool wasEmitted = birth >= 0 && (!m_StoppedAt || birth <= *m_StoppedAt);
    if (!wasEmitted || *m_Age - birth >= 1) return std::nullopt;
    return static_cast<float>(*m_Age - birth);
}

Affine ParticleSystem::PlacementOf(int32_t index, float progress) const {
    const float degrees = (Scatter(index, DirectionStep) - 0.5f) * Spread;
    // The shape is applied after the particle's own turn, so ShapeScale can change both its
    // direction and its reach.
    const Affine heading = Affine::Of({0, 0}, ShapeRotation, ShapeScale) * Affine::Of({0, 0}, degrees);
    const float reach = Distance * Lerp(0.5f, 1, Scatter(index, ReachStep));
    // Flight slows to a halt: three quarters of the way are done at half the lifetime.
    const float slowingDown = progress * (2 - progress);
    const float scale = Lerp(1, EndScale, progress);
    return Affine::Of(heading.AxisX * reach * slowingDown, Stretch ? heading.Degrees() : 0, {scale, scale});
}

}  // namespace tavro
