#pragma once

#include <cstdint>
#include <memory>

namespace tavro {

/// Random numbers for looks and sounds. Nothing that must come out the same elsewhere may draw from here.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed);
    ~RandomSource();

    /// From `min` up to but excluding `max`; `min` when there is nothing between them.
    int32_t Range(int32_t min, int32_t max);

    /// From `min` to `max`.
    float Range(float min, float max);

private:
    struct Generator;  // Keeps <random>, which is slow to compile, out of this header.

    std::unique_ptr<Generator> m_Generator;
};

}  // namespace tavro
