#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "fight/framework/services/presentation_services.h"

namespace tavro {

/// The half that the application's resource services share: it loads each row once, however often it is asked for,
/// and calls `LoadGameResource` when the last is in. A row that fails to load is waited for for ever.
class RowLoadingService : public BaseService, public IResService {
public:
    void LoadConfig(InfoKind kind, int32_t infoId, std::function<void()> checkFunction) override;
    void CheckAllLoadComplete() override;

protected:
    /// Unloads the rows of every fight from the application's configuration.
    static void UnloadAllRows();

    bool m_StartLoadResource = false;
    bool m_IsDestroy = false;  ///< Rows that arrive afterwards are ignored.

private:
    using RowKey = std::pair<InfoKind, int32_t>;

    void OnRowLoaded(RowKey key);

    std::map<RowKey, std::vector<std::function<void()>>> m_WaitDic;
};

}  // namespace tavro
