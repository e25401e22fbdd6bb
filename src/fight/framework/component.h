#pragma once

#include "math/lfloat.h"

namespace tavro {

class BaseEntity;

/// A part of an entity that the entity starts, updates and destroys along with itself.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void BindRef(BaseEntity& entity) { Entity = &entity; }
    virtual void DoStart() {}
    virtual void DoUpdate(LFloat /*deltaTime*/) {}
    virtual void DoDestroy() {}

    BaseEntity* Entity = nullptr;
};

}  // namespace tavro
