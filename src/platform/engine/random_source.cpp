/*
 * Draws whole and fractional numbers from one shared generator, so each draw shifts the ones that
 * follow.
 */
#include "platform/engine/random_source.h"

#include <random>

#include "platform/engine/geometry.h"

namespace tavro {

struct RandomSource::Generator {
    std::mt19937 Bits;
};

RandomSource::RandomSource(uint32_t seed) : m_Generator(std::make_unique<Generator>(Generator{std::mt19937(seed)})) {}

// Defined here because unique_ptr needs the complete Generator to delete it.
RandomSource::~RandomSource() = default;

int32_t RandomSource::Range(int32_t min, int32_t max) {
    // The distribution includes both ends, hence max - 1: Range(0, 6) gives 0 to 5.
    return min < max ? std::uniform_int_distribution(min, max - 1)(m_Generator->Bits) : min;
}

float RandomSource::Range(float min, float max) {
    return Lerp(min, max, std::uniform_real_distribution(0.0f, 1.0f)(m_Generator->Bits));
}

}  // namespace tavro
