#include "presentation/services/row_loading_service.h"

#include "app/game_entry.h"
#include "core/log.h"
#include "hotupdate/config/game_config_component.h"
#include "presentation/services/while_alive.h"

namespace tavro {

void RowLoadingService::LoadConfig(InfoKind kind, int32_t infoId, std::function<void()> checkFunction) {
    const RowKey key{kind, infoId};
    const bool isOnItsWay = m_WaitDic.contains(key);
    m_WaitDic[key].push_back(std::move(checkFunction));
    if (isOnItsWay) return;

    const auto onLoaded = WhileAlive(*this, [this, key] { OnRowLoaded(key); });
    const auto onFailed = [kind, infoId] { Log::Error("加载配置失败：{0} - {1}", EnumName(kind), infoId); };
    GameEntry::GameConfig->LoadConfigInfo(kind, infoId, onLoaded, onFailed);
}

void RowLoadingService::OnRowLoaded(RowKey key) {
    if (m_IsDestroy) return;

    // A check function may ask for more rows, this one included. The key stays filed until all have run, so that
    // loading cannot seem complete in between.
    for (size_t index = 0; index < m_WaitDic.at(key).size(); ++index) {
        if (const auto checkFunction = m_WaitDic.at(key)[index]) checkFunction();
    }
    m_WaitDic.erase(key);
    CheckAllLoadComplete();
}

void RowLoadingService::CheckAllLoadComplete() {
    if (m_WaitDic.empty() && !m_StartLoadResource) LoadGameResource();
}

void RowLoadingService::UnloadAllRows() {
    using enum InfoKind;
    for (const InfoKind kind :
         {EnemyInfo, SkillInfo, BackgroundInfo, HeroInfo, PropInfo, LevelInfo, CameraInfo, BulletInfo}) {
        GameEntry::GameConfig->UnloadAllConfig(kind);
    }
}

}  // namespace tavro
