/*
 * Evaluates a curve by a binary search for the keys around a time and a cubic Hermite blend
 * between them, which relies on the constructor's sorting.
 */
#include "platform/engine/animation/curve.h"

#include <algorithm>

namespace tavro {
namespace {

float Hermite(const CurveKey& from, const CurveKey& to, float time) {
    const float span = to.Time - from.Time;
    const float gone = (time - from.Time) / span;
    const float left = 1 - gone;
    return left * left * ((1 + 2 * gone) * from.Value + gone * span * from.OutSlope) +
           gone * gone * ((1 + 2 * left) * to.Value - left * span * to.InSlope);
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : m_Keys(std::move(keys)) {
    std::ranges::stable_sort(m_Keys, {}, &CurveKey::Time);
}

float Curve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0;
    // The first key later than `time`, so the span is never zero: with keys at 0, 1, 1 and 2, time
    // 1 starts from the second key at 1.
    const auto next = std::ranges::upper_bound(m_Keys, time, {}, &CurveKey::Time);
    if (next == m_Keys.begin()) return m_Keys.front().Value;
    if (next == m_Keys.end()) return m_Keys.back().Value;
    return Hermite(*(next - 1), *next, time);
}

}  // namespace tavro
