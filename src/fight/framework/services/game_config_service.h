#pragma once

#include <memory>

#include "fight/framework/base_service.h"
#include "fight/framework/records/base_info.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

/// The fight's view of the configuration. Entities keep plain pointers into what it hands out, so an implementation
/// holds on to all of that for as long as it lives itself.
class IGameConfigService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "IGameConfigService";

    /// The same for the whole fight.
    virtual const FightConfig& GetFightConfig() = 0;

    /// False when the row has yet to be loaded. A service with nothing to load always says true.
    virtual bool HasInfo(InfoKind kind, int32_t id) = 0;
    /// Logs an error and gives null when there is no such row.
    virtual std::shared_ptr<const BaseInfo> GetInfo(InfoKind kind, int32_t id) = 0;

    /// Logs an error and gives null when there is no such row.
    template <class T>
    const T* GetInfoById(int32_t id) {
        return static_cast<const T*>(GetInfo(T::Kind, id).get());
    }

    /// For a row that the fight cannot go on without: raises a data error that names it.
    template <class T>
    const T& RequireInfo(int32_t id) {
        const T* info = GetInfoById<T>(id);
        if (!info) ThrowMissingInfo(T::Kind, id);
        return *info;
    }

    /// May give null.
    virtual std::shared_ptr<FightHeroData> GetAssistHero(int32_t assistId) = 0;
    /// Raises a data error when there is no such template.
    virtual const EnemyAttributeData& GetEnemyAttribute(int32_t id) = 0;

protected:
    static void LogMissingInfo(InfoKind kind, int32_t id);

private:
    [[noreturn]] static void ThrowMissingInfo(InfoKind kind, int32_t id);
};

}  // namespace tavro
