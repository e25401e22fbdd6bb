#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

class INetworkService;
class IService;
class IServiceContainer;
class WorldSystem;

/// What the two tools for finding a desync share: the walk over the fight's state.
class BaseSimulatorHelper {
public:
    BaseSimulatorHelper(IServiceContainer& serviceContainer, WorldSystem& world)
        : World(world), ServiceContainer(serviceContainer) {}

    int32_t Tick() const;
    /// The whole state now, as text: each service and system, then its hashed fields by name, one to a line.
    std::string DumpState() const;

    WorldSystem& World;
    IServiceContainer& ServiceContainer;

protected:
    std::vector<IService*> ServicesAndSystemsOf(const WorldSystem& world) const;
};

/// Hashes the whole state of the fight, and keeps each tick's hash until it is uploaded.
class HashHelper : public BaseSimulatorHelper {
public:
    HashHelper(IServiceContainer& serviceContainer, WorldSystem& world, INetworkService& networkService)
        : BaseSimulatorHelper(serviceContainer, world), m_NetworkService(networkService) {}

    /// With `isNeedTrace`, the running hash after each service and system goes into the tick's dump.
    int32_t CalcHash(bool isNeedTrace) const;
    /// Ignored for a tick that was uploaded already.
    void SetHash(int32_t tick, int32_t hash);
    void CheckAndSendHashCodes();

private:
    INetworkService& m_NetworkService;
    std::vector<int32_t> m_AllHashCodes;
    int32_t m_FirstHashTick = 0;  ///< The tick of the first entry.
};

/// Keeps the whole state of every tick as text, and writes it all to a file at the end.
class DumpHelper : public BaseSimulatorHelper {
public:
#ifdef _WIN32
    static constexpr std::string_view DefaultFolder = R"(d:\workspace\tavro_client\DumpLog)";
#else
    static constexpr std::string_view DefaultFolder = "DumpLog";
#endif

    DumpHelper(IServiceContainer& serviceContainer, WorldSystem& world, bool enable)
        : BaseSimulatorHelper(serviceContainer, world), m_Enable(enable) {}

    /// Starts the text of the current tick.
    void DumpFrame();
    /// Adds to the text of the current tick; dropped between ticks.
    void Trace(std::string_view msg, bool isNewLine);
    void OnFrameEnd() { m_CurText = nullptr; }
    /// Writes "All_<local player id>.txt" into `folder`.
    void DumpAll(const std::string& folder) const;

private:
    std::map<int32_t, std::string> m_Tick2RawFrameData;
    std::string* m_CurText = nullptr;
    bool m_Enable;
};

}  // namespace tavro
