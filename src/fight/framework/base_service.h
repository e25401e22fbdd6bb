#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro {

class IAudioService;
class IConstStateService;
class IGameConfigService;
class IGameStateService;
class IIdService;
class IInputService;
class ILoadingService;
class INetworkService;
class IRandomService;
class IResService;
class IServiceContainer;
class ISimulatorService;
class IViewService;

class ILifeCycle {
public:
    virtual ~ILifeCycle() = default;

    virtual void DoAwake(IServiceContainer& services) = 0;
    virtual void DoStart() = 0;
    virtual void DoDestroy() = 0;
};

class IHashCode {
public:
    virtual ~IHashCode() = default;

    /// The object's term of the state hash. `idx` is the running prime index, advanced once per hashed value.
    virtual int32_t GetHash(int32_t& idx) const = 0;
};

class IDumpStr {
public:
    virtual ~IDumpStr() = default;

    /// Appends the object's state as lines that start with `prefix`.
    virtual void DumpStr(std::string& text, std::string_view prefix) const = 0;
};

/// Anything a container holds. Each service interface also declares the `ServiceKey` that it is filed under.
class IService : public IHashCode, public IDumpStr {
public:
    IService() = default;
    IService(const IService&) = delete;
    IService& operator=(const IService&) = delete;

    /// The name that heads this service in state dumps.
    virtual std::string_view ClassName() const = 0;

    int32_t GetHash(int32_t& /*idx*/) const override { return 0; }
    void DumpStr(std::string& /*text*/, std::string_view /*prefix*/) const override {}
};

/// A service that takes part in the fight's life cycle and can reach all the others.
class BaseService : public virtual IService, public ILifeCycle {
public:
    virtual void DoInit(void* /*objParent*/) {}
    void DoAwake(IServiceContainer& /*services*/) override {}
    void DoStart() override {}
    void DoDestroy() override {}

    /// Binds the pointers below, which are null until then.
    virtual void InitReference(IServiceContainer& serviceContainer);

    IServiceContainer* ServiceContainer = nullptr;  ///< Known earlier to a service, from its registration.
    IRandomService* RandomService = nullptr;
    IConstStateService* ConstStateService = nullptr;
    IAudioService* AudioService = nullptr;
    IInputService* InputService = nullptr;
    IIdService* IdService = nullptr;
    INetworkService* NetworkService = nullptr;
    ISimulatorService* SimulatorService = nullptr;
    IGameStateService* GameStateService = nullptr;
    IGameConfigService* GameConfigService = nullptr;
    ILoadingService* LoadingService = nullptr;
    IViewService* ViewService = nullptr;
    IResService* ResService = nullptr;
};

}  // namespace tavro
