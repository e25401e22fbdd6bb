/*
 * Supplies what handlers share: a default user name, the device facts copied to the facade, and
 * the saving of the session's account.
 */
#include "app/sdk/sdk_handler_base.h"

#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "app/server/server_data_component.h"
#include "platform/engine/backend.h"
#include "platform/engine/engine.h"
#include "platform/framework/setting_store.h"

namespace tavro {

// Built from the current time in seconds, as in "user1700000000", so a call in a later second
// gives another name.
std::string SdkHandlerBase::GetDefaultUserId() const {
    return Format("user{0}", std::chrono::system_clock::to_time_t(Engine::Current().Backend.Now()));
}

// Copies the values as they are now; a later change, say of the network, shows only after another
// call.
void SdkHandlerBase::UpdateSdkInfo() {
    const DeviceInfo& device = Engine::Current().Device;
    m_Facade.DeviceBrand = device.Name;
    m_Facade.DeviceModel = device.Model;
    m_Facade.DeviceCpu = device.Processor;
    m_Facade.DeviceMemory = ToText(device.MemoryMegabytes);
    m_Facade.System = device.OperatingSystem;
    m_Facade.Platform = device.Platform;
    m_Facade.Language = device.Name;
    m_Facade.Network = device.Reachability;
    m_Facade.BenchmarkLevel = 0;
    m_Facade.ModelLevel = 0;
}

void SdkHandlerBase::SaveLocalAccount() {
    GameEntry::Setting->SetString("LocalAccount", GameEntry::ServerData->Account);
    GameEntry::Setting->Save();
}

}  // namespace tavro
