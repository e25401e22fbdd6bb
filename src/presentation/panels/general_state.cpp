/*
 * Drives the bars, score badge and buff icon above an entity. The constructor looks up the widgets
 * once and puts them in their starting state; optional ones may be null, so later methods test
 * them before use. Health, position and score are pushed in through the setters, while `Update`
 * pulls the energy from the entity and lets the buff list take in what `SetBuffDirty` announced.
 */
#include "presentation/panels/general_state.h"

#include "core/text.h"
#include "fight/combat/buffs/counter_buffs.h"
#include "fight/framework/base_entity.h"
#include "math/conversions.h"
#include "platform/ui/widgets/image_widget.h"
#include "platform/ui/widgets/progress_bar.h"

namespace tavro {
namespace {

constexpr float TrailSeconds = 0.3f;
constexpr int32_t EnergyHiddenPage = 0;
constexpr int32_t EnergyShownPage = 1;

double Percent(LFloat part, LFloat whole) { return (part / whole * 100).ToDouble(); }

}  // namespace

GeneralState::GeneralState(WorldPanel& panel, BloodBarStyle style, bool showBuff)
    : OverheadPanel(panel),
      m_PrefabPosition(m_Node.Position),
      m_BloodBar(ExpectChild<ProgressBar>("BloodBar")),
      m_AnimBar(m_Content.FindChild<ProgressBar>("BloodBar/n3")),
      m_ArmorBar(m_Content.FindChild<ImageWidget>("BloodBar/n2")),
      m_BloodBar2(m_Content.FindChild<ProgressBar>("BloodBar2")),
      m_EnergyBar(m_Content.FindChild<ProgressBar>("EnergyBar")),
      m_ShowEnergy(m_Content.FindController("ShowEnergy")),
      m_ScoreMatchBg(m_Content.FindChild("ScoreMatchBg")),
      m_ScoreMatchScore(m_Content.FindChild("ScoreMatchScore")) {
    // The enum's values are the page numbers, so the two must stay in step.
    TurnTo(ExpectController(m_BloodBar, "c1"), static_cast<int32_t>(style));
    TurnTo(m_ShowEnergy, EnergyHiddenPage);
    ShowScoreBadge(false);
    // Or it would trail from where the panel's last entity left it.
    if (m_AnimBar) m_AnimBar->SetValue(ProgressBar::Max);
    // Without `showBuff` the child is not looked for, so its absence is not reported, and the buff
    // methods do nothing.
    if (auto* buffIcon = showBuff ? ExpectChild<WidgetGroup>("BuffIcon") : nullptr) m_BuffList.emplace(*buffIcon);
}

// The constructor reads the prefab's position from the node itself. If `SetPos` were not undone
// here, the next state on this panel would take the moved position for the prefab's.
GeneralState::~GeneralState() { m_Node.Position = m_PrefabPosition; }

void GeneralState::Update(const BaseEntity& entity) {
    if (m_BuffList) m_BuffList->Update();
    if (m_EnergyBar) UpdateEnergy(entity);
}

void GeneralState::UpdateEnergy(const BaseEntity& entity) {
    // Sharing ownership keeps the buff readable after the entity has dropped it.
    if (!m_EnergyBuff) m_EnergyBuff = entity.EnergyBuff;
    if (!m_EnergyBuff) return;

    TurnTo(m_ShowEnergy, EnergyShownPage);
    // A maximum of zero would be a divisor, so the bar then keeps its last value.
    if (m_EnergyBuff->MaxEnergy != 0) m_EnergyBar->SetValue(Percent(m_EnergyBuff->CurEnergy, m_EnergyBuff->MaxEnergy));
}

// With a maximum of 100, health of 80 and armour of 100, the total is 200: the blood bar goes to
// 40 and the armour bar fills to 0.9, as it covers health and armour together. Without armour its
// fill is 0 instead of repeating the health.
void GeneralState::SetBloodBar(LFloat maxHp, LFloat curHp, LFloat armor) {
    const LFloat total = maxHp + armor;
    const double value = Percent(curHp, total);
    if (m_BloodBar) m_BloodBar->SetValue(value);
    if (m_AnimBar) m_AnimBar->TweenValue(value, TrailSeconds);
    if (m_ArmorBar) m_ArmorBar->FillAmount = armor > 0 ? ((curHp + armor) / total).ToFloat() : 0;
}

void GeneralState::SetBloodBar2(LFloat maxHp, LFloat curHp, LFloat armor) {
    if (m_BloodBar2) m_BloodBar2->SetValue(Percent(curHp, maxHp + armor));
}

void GeneralState::SetPos(LVector2 pos) { m_Node.Position = ToWholeUnits(pos); }

void GeneralState::SetBuffPos(int32_t index) { TurnTo(ExpectController(&m_Content, "BuffPos"), index); }

void GeneralState::SetBuffDirty(const CAttribute& attribute) {
    if (m_BuffList) m_BuffList->SetDirty(attribute);
}

void GeneralState::SetScoreMatchScore(int32_t score) {
    ShowScoreBadge(true);
    if (m_ScoreMatchScore) m_ScoreMatchScore->SetText(Format("+{0}", score));
}

// The controller's page is the only record of this, so a panel without the controller answers
// false even if its energy bar is filled.
bool GeneralState::HasEnergy() const { return m_ShowEnergy && m_ShowEnergy->Page() == EnergyShownPage; }

void GeneralState::ShowScoreBadge(bool show) {
    for (Widget* part : {m_ScoreMatchBg, m_ScoreMatchScore}) {
        if (part) part->Visible = show;
    }
}

}  // namespace tavro
