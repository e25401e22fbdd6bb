#pragma once

#include <memory>
#include <vector>

namespace tavro {

/// A short-lived object that is reused instead of freed.
class IReference {
public:
    virtual ~IReference() = default;

    /// Lets go of everything the object holds, as it goes back to its pool.
    virtual void Clear() = 0;
};

/// The deleter of `Pooled`: clears the object and puts it back where it came from.
struct ReturnToPool {
    void operator()(IReference* reference) const {
        reference->Clear();
        Pool->emplace_back(reference);
    }

    std::vector<std::unique_ptr<IReference>>* Pool = nullptr;
};

/// Sole ownership of an object on loan from the reference pool. Dropping it releases the object.
template <class T>
using Pooled = std::unique_ptr<T, ReturnToPool>;

/// Lends out objects by type. Idle objects are cleared, so the pool carries nothing over a restart.
class ReferencePool {
public:
    template <class T>
    static Pooled<T> Acquire() {
        static std::vector<std::unique_ptr<IReference>> idle;
        if (idle.empty()) return Pooled<T>(new T(), {&idle});
        Pooled<T> reference(static_cast<T*>(idle.back().release()), {&idle});
        idle.pop_back();
        return reference;
    }
};

}  // namespace tavro
