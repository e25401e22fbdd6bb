#pragma once

#include "fight/framework/base_service.h"
#include "math/lfloat.h"

namespace tavro {

class WorldSystem;

/// A part of the world that is updated once per tick.
class BaseSystem : public BaseService {
public:
    virtual void DoUpdate(LFloat /*deltaTime*/) {}

    bool Enable = true;  ///< A disabled system is not updated, but still started, hashed, dumped and destroyed.
    WorldSystem* World = nullptr;
};

}  // namespace tavro
