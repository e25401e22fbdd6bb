/*
 * Collects the distinct icons of a fighter's buffs and steps through them on one label. `SetDirty`
 * only stores a pointer, and the next `Update` rebuilds the list from it and forgets it, so the
 * attribute must live until then. The stepping is driven by the label's transition, whose hook
 * calls `ShowNextIcon`.
 */
#include "presentation/panels/buff_list.h"

#include <algorithm>
#include <utility>

#include "app/utility/asset_utility.h"
#include "core/lists.h"
#include "fight/combat/buffs/base_buff.h"
#include "fight/entities/components/c_attribute.h"
#include "platform/ui/widgets/text_field.h"
#include "presentation/helpers/missing_content.h"

namespace tavro {
namespace {

constexpr const char* ChangeMark = "Change";

}  // namespace

BuffList::BuffList(WidgetGroup& buffIcon) : m_BuffIcon(buffIcon), m_Cycle(buffIcon.FindTransitionAt(0)) {
    m_BuffIcon.Visible = false;
    if (m_Cycle && m_Cycle->HasMark(ChangeMark)) {
        m_Cycle->SetHook(ChangeMark, [this] { ShowNextIcon(); });
    } else {
        ReportMissingContent(buffIcon.Name, "first transition with the mark", ChangeMark);
    }
}

BuffList::~BuffList() {
    // The hook captures this object, so it must not stay on a transition that outlives it.
    if (m_Cycle) m_Cycle->ClearHooks();
}

void BuffList::Update() {
    const CAttribute* const attribute = std::exchange(m_Changed, nullptr);
    if (!attribute) return;

    m_IconList.clear();
    for (const auto& buff : attribute->BuffList) {
        const std::string& iconName = buff->BelongPartInfo->BuffIcon;
        if (iconName.empty()) continue;
        std::string icon = AssetUtility::GetImage(Folder, iconName);
        if (!Contains(m_IconList, icon)) m_IconList.push_back(std::move(icon));
    }

    // Only a hidden label is given an icon here. One already on show keeps its icon until the next
    // mark, even if that buff has gone.
    if (HasBuff() && !m_BuffIcon.Visible) m_BuffIcon.SetIcon(m_IconList.back());
    m_BuffIcon.Visible = HasBuff();
}

void BuffList::ShowNextIcon() {
    if (!HasBuff()) return;
    // With icons A, B and C, B is followed by C. After C, or after an icon that has left the list,
    // comes A.
    auto next = std::ranges::find(m_IconList, m_BuffIcon.Icon());
    if (next != m_IconList.end()) ++next;
    m_BuffIcon.SetIcon(next != m_IconList.end() ? *next : m_IconList.front());
}

void BuffList::SetBuffNum(const BaseBuff& buff, WidgetGroup& label) {
    auto& number = label.GetChildAt<TextField>(1);
    if (buff.ShowNum() <= 1) return number.SetText("");
    number.SetText(std::to_string(buff.ShowNum()));
    number.Style.StrokeColor = buff.IsDebuff() ? RedStroke : BlueStroke;
}

}  // namespace tavro
