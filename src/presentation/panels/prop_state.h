#pragma once

#include "math/lfloat.h"
#include "platform/ui/widgets/progress_bar.h"
#include "presentation/panels/overhead_panel.h"

namespace tavro {

/// How far a prop that must be held has been gathered.
class PropState : public OverheadPanel {
public:
    explicit PropState(WorldPanel& panel)
        : OverheadPanel(panel), m_ProgressBar(ExpectChild<ProgressBar>("ProgressBar")) {}

    /// From 0, at which the panel is hidden, to 1.
    void SetProgress(LFloat fraction) {
        SetVisible(fraction > 0);
        if (m_ProgressBar) m_ProgressBar->SetValue((fraction * 100).ToDouble());
    }

private:
    ProgressBar* m_ProgressBar;
};

}  // namespace tavro
