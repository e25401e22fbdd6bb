#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace tavro {

class Behaviour;
class BehaviourData;

/// The behaviour classes that prefabs can name and that copies of a node carry.
class BehaviourTypes {
public:
    /// `T` is copyable. It is made from its entry in a prefab if it has a constructor taking `const BehaviourData&`.
    template <class T>
    void Register(const std::string& name) {
        m_Makers[name] = [](const BehaviourData& data) -> std::shared_ptr<Behaviour> {
            if constexpr (std::constructible_from<T, const BehaviourData&>) {
                return std::make_shared<T>(data);
            } else {
                return std::make_shared<T>();
            }
        };
        m_Copiers[typeid(T)] = [](const Behaviour& source) -> std::shared_ptr<Behaviour> {
            return std::make_shared<T>(static_cast<const T&>(source));
        };
    }

    /// Raises a DataError for a name that is not registered.
    std::shared_ptr<Behaviour> Make(const std::string& name, const BehaviourData& data) const;

    /// Null for a class that is not registered.
    std::shared_ptr<Behaviour> Copy(const Behaviour& source) const;

private:
    std::map<std::string, std::shared_ptr<Behaviour> (*)(const BehaviourData&)> m_Makers;
    std::map<std::type_index, std::shared_ptr<Behaviour> (*)(const Behaviour&)> m_Copiers;
};

/// Registers the behaviours that the engine itself offers.
void RegisterBuiltInBehaviours(BehaviourTypes& types);

}  // namespace tavro
