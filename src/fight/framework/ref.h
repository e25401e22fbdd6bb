#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tavro {

/// One share in an entity's pin count. The count lives apart from the entity, so that when a fight is freed its
/// entities, systems and buffs may go in any order, however they point at each other.
class Pin {
public:
    Pin() = default;
    Pin(const Pin& other) : m_Holders(other.m_Holders) {
        if (m_Holders) ++*m_Holders;
    }
    Pin(Pin&& other) noexcept : m_Holders(std::exchange(other.m_Holders, nullptr)) {}
    Pin& operator=(Pin other) noexcept {
        std::swap(m_Holders, other.m_Holders);
        return *this;
    }
    ~Pin() {
        if (m_Holders && --*m_Holders == 0) FreeCount();
    }

    /// Starts a new count, of which the result is the only holder.
    static Pin Create();

    bool IsShared() const { return m_Holders && *m_Holders > 1; }

private:
    void FreeCount();

    uint32_t* m_Holders = nullptr;
};

/// A pointer to an entity that is kept from one tick to the next: the store does not free a destroyed entity while a
/// `Ref` points at it. Within a tick a plain pointer will do, and outside the fight use `ShareEntity`.
///
/// `T` needs to be complete only where a `Ref` is made from a plain pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* entity) : m_Entity(entity), m_Pin(entity ? entity->TakePin() : Pin()) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(const Ref<Derived>& other) : Ref(other.get()) {}

    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;
    Ref(Ref&& other) noexcept : m_Entity(std::exchange(other.m_Entity, nullptr)), m_Pin(std::move(other.m_Pin)) {}
    Ref& operator=(Ref&& other) noexcept {
        m_Entity = std::exchange(other.m_Entity, nullptr);
        m_Pin = std::move(other.m_Pin);
        return *this;
    }

    T* get() const { return m_Entity; }
    T* operator->() const { return m_Entity; }
    T& operator*() const { return *m_Entity; }
    operator T*() const { return m_Entity; }

private:
    T* m_Entity = nullptr;
    Pin m_Pin;
};

}  // namespace tavro
