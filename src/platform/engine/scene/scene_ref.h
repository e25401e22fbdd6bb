#pragma once

#include <memory>

namespace tavro {

/// Remembers a node or a behaviour from one frame to the next, and is empty once that has been destroyed.
template <class T>
class SceneRef {
public:
    SceneRef() = default;
    SceneRef(T& target) : m_Target(std::static_pointer_cast<T>(target.shared_from_this())) {}
    SceneRef(T* target) : SceneRef(target ? SceneRef(*target) : SceneRef()) {}

    T* Get() const {
        const auto target = m_Target.lock();
        return target && !target->IsDestroyed() ? target.get() : nullptr;
    }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    std::weak_ptr<T> m_Target;
};

}  // namespace tavro
