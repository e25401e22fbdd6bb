/*
 * Turns the number into text through a float, with its precision.
 */
#include "math/lfloat.h"

#include "core/text.h"

namespace tavro {

std::string LFloat::ToString() const { return FloatToString(ToFloat()); }

}  // namespace tavro
