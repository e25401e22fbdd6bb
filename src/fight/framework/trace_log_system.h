#pragma once

#include "fight/framework/base_system.h"

namespace tavro {

/// Joins a traced fight outside Client mode. It has no state, but takes a place in the state hash and the dump.
class TraceLogSystem final : public BaseSystem {
public:
    std::string_view ClassName() const override { return "TraceLogSystem"; }
};

}  // namespace tavro
