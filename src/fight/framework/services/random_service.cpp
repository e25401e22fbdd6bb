/*
 * Draws numbers by stepping `m_RandSeed`; the bounded draws all come down to `Next()`, so each of
 * them moves the same sequence on.
 */
#include "fight/framework/services/random_service.h"

#include "core/error.h"
#include "core/integer.h"
#include "fight/framework/state_fields.h"

namespace tavro {

uint32_t RandomService::Next() {
    m_RandSeed = m_RandSeed * 1103515245 + 36153;
    // Drops the low 16 bits, which repeat soonest in such a generator. From seed 1 the first draw
    // is 16838.
    return static_cast<uint32_t>(m_RandSeed >> 16);
}

uint32_t RandomService::Next(uint32_t max) { return SafeRem(Next(), max); }

// Widened so that a draw above 2147483647 does not turn negative.
int32_t RandomService::Next(int32_t max) { return Low32(SafeRem(int64_t{Next()}, int64_t{max})); }

uint32_t RandomService::Range(uint32_t min, uint32_t max) {
    if (max < min) throw OutOfRangeError("min: '{0}' cannot be greater than {1}.", min, max);
    return min + Next(max - min);
}

int32_t RandomService::Range(int32_t min, int32_t max) {
    if (min >= max - 1) return min;
    return min + Next(max - min);
}

LFloat RandomService::Range(LFloat min, LFloat max) {
    // Without this, a span of 0 would mean no limit.
    if (min == max) return min;
    if (min > max) throw OutOfRangeError("min:{0} cannot be greater than max:{1}.", min, max);
    return LFloat::Raw(min._val + Next(static_cast<uint32_t>(max._val - min._val)));
}

LFloat RandomService::Value() { return LFloat::Raw(Next(1000)); }

LVector2 RandomService::Range(LVector2 range) {
    // An axis of 0 takes no draw, and a negative one throws.
    const LFloat x = Range(-range.x, range.x);
    const LFloat y = Range(-range.y, range.y);
    return {x, y};
}

// Only the low half of the seed is hashed; the dump shows it whole.
int32_t RandomService::GetHash(int32_t& idx) const { return WeighTerm(Low32(m_RandSeed), idx); }

void RandomService::DumpStr(std::string& text, std::string_view prefix) const {
    StateFields(text, prefix).Add("randSeed", m_RandSeed);
}

}  // namespace tavro
