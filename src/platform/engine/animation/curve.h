#pragma once

#include <vector>

namespace tavro {

struct CurveKey {
    float Time = 0;
    float Value = 0;
    float InSlope = 0;
    float OutSlope = 0;
};

/// A smooth line through keys, level before the first and after the last.
class Curve {
public:
    Curve() = default;

    /// The keys may come in any order.
    explicit Curve(std::vector<CurveKey> keys);

    /// 0 when there is no key.
    float Evaluate(float time) const;

private:
    std::vector<CurveKey> m_Keys;
};

}  // namespace tavro
