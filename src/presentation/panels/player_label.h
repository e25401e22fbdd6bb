/*
 * Shows or hides the label and turns its controller to the page numbered `index`, even while
 * hidden; an index without a page keeps the old page.
 */
#pragma once

#include "presentation/panels/overhead_panel.h"

namespace tavro {

/// Tells whose ship this is.
class PlayerLabel : public OverheadPanel {
public:
    explicit PlayerLabel(WorldPanel& panel)
        : OverheadPanel(panel), m_PlayerIndex(ExpectController(&m_Content, "PlayerIndex")) {}

    void Update(bool show, int32_t index) {
        SetVisible(show);
        TurnTo(m_PlayerIndex, index);
    }

private:
    PageController* m_PlayerIndex;
};

}  // namespace tavro
