#include "app/screen/ui_configure.h"

#include <limits>

#include "app/utility/asset_utility.h"
#include "platform/ui/ui.h"

namespace tavro {

void UIConfigure::Show(std::function<void()> callback, ConfirmType type) {
    std::shared_ptr<WidgetGroup> layer = m_ConfigureLayer.lock();
    if (!layer) m_ConfigureLayer = layer = Create();

    layer->GetController("Type").SetPage(ToInt(type));
    const auto confirm = [self = shared_from_this(), callback = std::move(callback)](PointerEvent&) {
        if (callback) callback();
        self->Remove();
    };
    layer->GetChild("Confirm").Clicked.Connect(confirm).Detach();
}

void UIConfigure::Remove() {
    if (const auto layer = std::exchange(m_ConfigureLayer, {}).lock()) layer->Dispose();
}

std::shared_ptr<WidgetGroup> UIConfigure::Create() {
    WidgetGroup& root = Ui::Current().Root();
    auto layer = AssetUtility::GetDefaultPackageGObject("Builtin", "Configure");
    layer->SetSortingOrder(std::numeric_limits<int32_t>::max());
    layer->Position = root.Size() / 2.0f;
    layer->Relation = Relation::Centered();
    root.AddChild(layer);
    return layer;
}

}  // namespace tavro
