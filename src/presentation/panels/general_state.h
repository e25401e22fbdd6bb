#pragma once

#include <memory>
#include <optional>

#include "math/lvector2.h"
#include "presentation/panels/buff_list.h"
#include "presentation/panels/overhead_panel.h"

namespace tavro {

class BaseEntity;
class EnergyBuff;
class ImageWidget;
class ProgressBar;

/// The pages of a blood bar's controller "c1".
enum class BloodBarStyle : int32_t { Own = 0, Hostile = 1, TeamMate = 2 };

/// The bars, score badge and buff icon over a hero, an enemy or a shield. A view makes a new one for each entity.
class GeneralState : public OverheadPanel {
public:
    static constexpr const char* STATE = "State";  ///< The child of a view that carries the panel.

    GeneralState(WorldPanel& panel, BloodBarStyle style, bool showBuff);
    /// Moves the panel back to where its prefab has it.
    ~GeneralState();

    /// Brings the buff icon and the energy bar up to date.
    void Update(const BaseEntity& entity);

    // Both bars are shares of the maximum and the armour together.
    void SetBloodBar(LFloat maxHp, LFloat curHp, LFloat armor);
    void SetBloodBar2(LFloat maxHp, LFloat curHp, LFloat armor);

    void SetPos(LVector2 pos);
    void SetBuffPos(int32_t index);
    void SetBuffDirty(const CAttribute& attribute);
    void SetScoreMatchScore(int32_t score);

    bool HasBuff() const { return m_BuffList && m_BuffList->HasBuff(); }
    bool HasEnergy() const;

private:
    void UpdateEnergy(const BaseEntity& entity);
    void ShowScoreBadge(bool show);

    const Vector2 m_PrefabPosition;
    ProgressBar* const m_BloodBar;
    ProgressBar* const m_AnimBar;  ///< Trails behind the blood bar.
    ImageWidget* const m_ArmorBar;
    ProgressBar* const m_BloodBar2;
    ProgressBar* const m_EnergyBar;
    PageController* const m_ShowEnergy;
    Widget* const m_ScoreMatchBg;
    Widget* const m_ScoreMatchScore;
    std::optional<BuffList> m_BuffList;
    std::shared_ptr<const EnergyBuff> m_EnergyBuff;  ///< The first one seen; it stays on show after it has ended.
};

}  // namespace tavro
