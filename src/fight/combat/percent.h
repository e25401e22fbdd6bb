#pragma once

#include "math/lfloat.h"

namespace tavro {

/// The factor that raises an amount by `percent`: 50 gives 1.5. Anything finer than a tenth of a percent is lost.
inline LFloat PercentFactor(LFloat percent) { return LFloat(1) + percent / 100; }

}  // namespace tavro
