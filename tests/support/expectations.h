#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "math/lvector3.h"

/// Expects `statement` to raise an `ErrorType` whose message contains `text`.
#define EXPECT_ERROR(statement, ErrorType, text) \
    EXPECT_THAT([&] { (void)(statement); }, ::testing::ThrowsMessage<ErrorType>(::testing::HasSubstr(text)))

namespace tavro {

// A failed expectation shows raw values.
inline void PrintTo(LFloat value, std::ostream* out) { *out << "raw " << value._val; }
inline void PrintTo(LVector2 v, std::ostream* out) { *out << "raw (" << v.x._val << ", " << v.y._val << ")"; }
inline void PrintTo(LVector3 v, std::ostream* out) {
    *out << "raw (" << v.x._val << ", " << v.y._val << ", " << v.z._val << ")";
}

}  // namespace tavro
