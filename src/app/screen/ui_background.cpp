#include "app/screen/ui_background.h"

#include <limits>

#include "app/game_entry.h"
#include "app/server/server_data_component.h"
#include "app/utility/asset_utility.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets/picture_loader.h"
#include "platform/ui/widgets/progress_bar.h"

namespace tavro {
namespace {

template <class T>
std::shared_ptr<T> Share(T* widget) {
    return widget ? std::static_pointer_cast<T>(widget->shared_from_this()) : nullptr;
}

}  // namespace

void UIBackground::ShowBackground() {
    if (!m_BackgroundLayer) Create();
    m_BackgroundLayer->Visible = true;
}

void UIBackground::HideBackground() {
    if (m_BackgroundLayer) m_BackgroundLayer->Visible = false;
}

bool UIBackground::IsBackgroundShow() const { return m_BackgroundLayer && m_BackgroundLayer->Visible; }

void UIBackground::SetProgress(float value) {
    if (!m_ProgressBar) return;
    m_ProgressBar->Visible = true;
    m_ProgressBar->SetValue(value);
}

void UIBackground::TweenProgress(float value, float time) {
    if (!m_ProgressBar) return;
    m_ProgressBar->Visible = true;
    m_ProgressBar->TweenValue(value, time);
}

void UIBackground::HideProgress() {
    if (m_ProgressBar) m_ProgressBar->Visible = false;
}

void UIBackground::HideTitle() {
    if (m_TitleObj) m_TitleObj->Visible = false;
}

void UIBackground::SetLoginHero(const std::string& name) {
    m_LoginHeroPath = name.empty() ? name : AssetUtility::GetLoginImagePath(name);
    UpdateLoginHero();
    if (m_LoginHeroLoader) m_LoginHeroLoader->Visible = !GameEntry::ServerData->IsInspectEnv();
    HideTitle();
}

void UIBackground::UpdateLoginHero() {
    if (m_LoginHeroLoader) m_LoginHeroLoader->SetUrl(GameEntry::Resource->IsInitialized() ? m_LoginHeroPath : "");
}

void UIBackground::Dispose() {
    if (!m_BackgroundLayer) return;
    std::exchange(m_BackgroundLayer, nullptr)->Dispose();
    m_LoginHeroLoader = nullptr;
    m_ProgressBar = nullptr;
    m_TitleObj = nullptr;
}

void UIBackground::Create() {
    WidgetGroup& root = Ui::Current().Root();
    m_BackgroundLayer = AssetUtility::GetDefaultPackageGObject("WxWaiting", "BackgroundLayer");
    m_BackgroundLayer->SetSortingOrder(std::numeric_limits<int32_t>::min());
    root.InsertChild(m_BackgroundLayer, 0);
    m_BackgroundLayer->FillParent();

    // The picture's pivot goes to the same fraction of the screen, whatever shape that is.
    Widget& picture = m_BackgroundLayer->GetChild("bg");
    picture.PivotIsAnchor = true;
    picture.Position = picture.Pivot * root.Size();

    m_LoginHeroLoader = Share(&m_BackgroundLayer->GetChild<PictureLoader>("hero"));
    m_ProgressBar = Share(&m_BackgroundLayer->GetChild<ProgressBar>("bar"));
    m_TitleObj = Share(m_BackgroundLayer->FindChild("title"));
    UpdateLoginHero();
    HideProgress();
    HideTitle();
}

}  // namespace tavro
