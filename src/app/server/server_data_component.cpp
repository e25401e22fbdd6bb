/*
 * Turns the stored platform configuration into what the rest of the client reads: a resource
 * address, a time zone, the review flag and the server's clock as text. ProcedureGetConfig stores
 * ServerConfigInfo and then calls the three Init methods, which reach it through Data(). Until
 * then Data() hands out an empty record, so the getters need no check of their own.
 */
#include "app/server/server_data_component.h"

#include "app/constant.h"
#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "core/checked.h"
#include "core/integer.h"
#include "hotupdate/game_bridge_component.h"
#include "platform/engine/engine.h"
#include "platform/framework/setting_store.h"

namespace tavro {

void ServerDataComponent::InitResUrl() {
    const std::vector<std::string>& addresses = Data().res_url;
    // With no addresses, ResUrl keeps the value it had.
    if (!addresses.empty()) ResUrl = addresses[Engine::Current().Random.Range(0, Count(addresses))];
}

void ServerDataComponent::InitTimeOffset() {
    if (!HasData()) return;
    TimeZoneInfo = {.Id = "ServerTime",
                    .BaseUtcOffset = Data().time_offset,
                    .DisplayName = Data().timezone,
                    .StandardName = Data().timezone};
}

void ServerDataComponent::InitInspectEnv() {
    if (LocalInspectEnv > 0 && GameEntry::Sdk->IsLocalCdn()) {
        m_IsInspectEnv = LocalInspectEnv == 1;
        return;
    }
    // An absent configuration also has environment 0 and would count as the review, so the reply
    // has to be stored before this runs.
    m_IsInspectEnv = Data().environment == 0;
    if (!m_IsInspectEnv) return;
    GameEntry::Setting->SetBool(Constant::Setting::Music, false);
    GameEntry::Setting->SetBool(Constant::Setting::Sound, false);
}

// The clock is kept as a double so that the fractions of a second added each frame are not lost.
int64_t ServerDataComponent::Timestamp() const { return SaturatingCast<int64_t>(m_Timestamp); }

std::string ServerDataComponent::ServerDateTime() const {
    if (!HasData()) return {};
    const DateTime now = GameEntry::GameBridge->GetDateTime(Timestamp());
    // A default DateTime stands for no answer from the bridge and becomes an empty text.
    return now == DateTime() ? std::string() : now.ToString();
}

// The reference points into ServerConfigInfo, so do not hold it beyond the next configuration
// reply.
const ServerConfigData& ServerDataComponent::Data() const {
    static const ServerConfigData none;
    return HasData() ? *ServerConfigInfo->data : none;
}

}  // namespace tavro
