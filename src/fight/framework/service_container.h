#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "fight/framework/base_service.h"

namespace tavro {

/// The services of one fight. Through them it owns all of the fight's memory, so whoever holds the container keeps
/// the world and its entities readable, even after the fight was destroyed.
class IServiceContainer : public std::enable_shared_from_this<IServiceContainer> {
public:
    virtual ~IServiceContainer() = default;

    /// `T` is a service interface, or the class of the service that is filed under one.
    template <class T>
    T& GetService() const {
        T* service = dynamic_cast<T*>(&GetServiceByKey(T::ServiceKey));
        if (!service) ThrowWrongClass(T::ServiceKey);
        return *service;
    }

    /// Raises an error when nothing is filed under the key.
    virtual IService& GetServiceByKey(std::string_view key) const = 0;

    /// In registration order, which is the order of every life-cycle pass, of the state hash and of the dump.
    virtual std::vector<IService*> GetAllServices() const = 0;

    bool IsDestroyed = false;  ///< The fight has had its `DoDestroy`.

private:
    [[noreturn]] static void ThrowWrongClass(std::string_view key);
};

class ServiceContainer : public IServiceContainer {
public:
    /// Files the service under the interface it implements. A replacement keeps the place of the one it replaces.
    template <class T>
    void RegisterService(std::shared_ptr<T> service, bool overwriteExisting = true) {
        RegisterServiceByKey(T::ServiceKey, std::move(service), overwriteExisting);
    }

    IService& GetServiceByKey(std::string_view key) const override;
    std::vector<IService*> GetAllServices() const override;

private:
    struct Entry {
        std::string_view Key;
        std::shared_ptr<IService> Service;
    };

    void RegisterServiceByKey(std::string_view key, std::shared_ptr<IService> service, bool overwriteExisting);

    std::vector<Entry> m_AllServices;
};

/// Registers the seven services that every fight has. A derived container adds five more, in this order: network,
/// configuration, view, resources, audio.
class BaseGameServicesContainer : public ServiceContainer {
public:
    BaseGameServicesContainer();
};

}  // namespace tavro
