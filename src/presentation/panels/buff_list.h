#pragma once

#include <string>
#include <vector>

#include "platform/ui/widget_group.h"

namespace tavro {

class BaseBuff;
class CAttribute;

/// Shows the icons of a fighter's buffs on one label, in turn: the next at each mark "Change" of its first transition.
class BuffList {
public:
    static constexpr const char* Folder = "FightBuff";
    static constexpr Color BlueStroke{0.070f, 0.370f, 0.400f, 1};
    static constexpr Color RedStroke{0.48f, 0.19f, 0, 1};

    /// Hides the label, which must outlive the list.
    explicit BuffList(WidgetGroup& buffIcon);
    BuffList(const BuffList&) = delete;
    BuffList& operator=(const BuffList&) = delete;
    ~BuffList();

    /// Has the next `Update` read these buffs.
    void SetDirty(const CAttribute& attribute) { m_Changed = &attribute; }
    void Update();
    bool HasBuff() const { return !m_IconList.empty(); }

    /// Writes a stack count above 1 on the label's second child.
    static void SetBuffNum(const BaseBuff& buff, WidgetGroup& label);

private:
    void ShowNextIcon();

    WidgetGroup& m_BuffIcon;
    Transition* m_Cycle;
    const CAttribute* m_Changed = nullptr;
    std::vector<std::string> m_IconList;  ///< Each once, in the order of the buffs.
};

}  // namespace tavro
