/*
 * Shows damage numbers and debuff icons as pooled widgets on a layer that takes no touches. A
 * request takes a widget from its pool, fills it in, and passes it to Launch, which places it and
 * plays its transition; the end of the transition returns the widget to the pool. Both pools make
 * their widgets through Create, which also puts them on the layer, so the layer has to exist
 * before a pool is filled.
 */
#include "presentation/game_view/combat_numbers.h"

#include <algorithm>
#include <array>

#include "app/utility/asset_utility.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets/text_field.h"
#include "presentation/helpers/missing_content.h"

namespace tavro {
namespace {

constexpr int32_t PreWarmedNumbers = 50;
constexpr int32_t PreWarmedDebuffs = 10;

struct NumberLook {
    EmitNumberStyle Style;
    const char* Font;
    const char* Prefix;
    const char* Transition;
};

// One row for a style: the font, the text before the value, and the name of the transition inside
// the widget. A value of 25 reads -25 as Normal, c-25 as Crit and +25 as Heal.
constexpr std::array<NumberLook, 8> NumberLooks{{
    {EmitNumberStyle::Normal, "ui://Common/EmitFontWhite", "-", "Normal"},
    {EmitNumberStyle::Crit, "ui://Common/EmitFontYellow", "c-", "Crit"},
    {EmitNumberStyle::Parry, "ui://Common/EmitFontBlue", "-", "Parry"},
    {EmitNumberStyle::Heal, "ui://Common/EmitFontGreen", "+", "Heal"},
    {EmitNumberStyle::Dot, "ui://Common/EmitFontRed", "-", "Dot"},
    {EmitNumberStyle::NormalS, "ui://Common/EmitFontWhite", "-", "NormalS"},
    {EmitNumberStyle::CritS, "ui://Common/EmitFontYellow", "c-", "CritS"},
    {EmitNumberStyle::ParryS, "ui://Common/EmitFontBlue", "-", "ParryS"},
}};

void Write(WidgetGroup& number, const NumberLook& look, int32_t value) {
    // The text must be the widget's first child; otherwise the number is left unwritten, though
    // ShowNumber still launches it.
    auto* const text = number.Children().empty() ? nullptr : dynamic_cast<TextField*>(number.Children().front().get());
    if (!text) return ReportMissingContent(CombatNumbers::EMIT_NUMBER_COMPONENT, "first child of the type", "Text");

    text->SetText(look.Prefix + std::to_string(value));
    if (Ui::Current().Packages.FindFont(look.Font)) {
        text->SetFont(look.Font);
    } else {
        // The value is already written by now, so without its font the number still appears, in
        // the font it had before.
        ReportMissingContent("the user interface", "font", look.Font);
    }
}

}  // namespace

CombatNumbers::CombatNumbers() {
    m_EmitNumberLayer->Name = "EmitNumberLayer";
    m_EmitNumberLayer->Touchable = false;
    EmitPreWarm();
    Ui::Current().Root().AddChild(m_EmitNumberLayer);
}

CombatNumbers::~CombatNumbers() { m_EmitNumberLayer->Dispose(); }

void CombatNumbers::EmitPreWarm() {
    m_EmitNumberPool.PreWarm(PreWarmedNumbers);
    m_EmitDebuffPool.PreWarm(PreWarmedDebuffs);
}

void CombatNumbers::ShowNumber(EmitNumberStyle style, int32_t value, Vector2 pixel) {
    const auto look = std::ranges::find(NumberLooks, style, &NumberLook::Style);
    // Leaves before a widget is taken, since one taken and not launched would not find its way
    // back to the pool.
    if (look == NumberLooks.end()) return;

    WidgetGroup& number = m_EmitNumberPool.Take();
    Write(number, *look, value);
    Transition* const flight = number.FindTransition(look->Transition);
    // Launch is still called with a null flight, because it is what gives the widget back.
    if (!flight) ReportMissingContent(EMIT_NUMBER_COMPONENT, "transition", look->Transition);
    Launch(m_EmitNumberPool, number, flight, pixel);
}

void CombatNumbers::ShowDebuff(const std::string& icon, Vector2 pixel) {
    WidgetGroup& debuff = m_EmitDebuffPool.Take();
    debuff.SetIcon(AssetUtility::GetImage(EmitDebuffFolder, icon));
    Transition* const flight = debuff.FindTransitionAt(0);
    if (!flight) ReportMissingContent(EMIT_DEBUFF_COMPONENT, "transition number", "0");
    Launch(m_EmitDebuffPool, debuff, flight, pixel);
}

std::shared_ptr<WidgetGroup> CombatNumbers::Create(const char* component) {
    const UiPackages& packages = Ui::Current().Packages;
    const std::string url = packages.ItemUrl(EMIT_NUMBER_PACKAGE, component);
    if (url.empty()) ReportMissingContent(EMIT_NUMBER_PACKAGE, "widget", component);

    // A missing component yields an empty group, so the pool still gets a widget to hand out. Such
    // a group has no transition, and Launch returns it at once.
    const auto widget = url.empty() ? std::make_shared<WidgetGroup>() : packages.Create(url);
    widget->Touchable = false;
    // With the pivot in the middle and used as the anchor, the position that Launch sets is the
    // widget's centre.
    widget->Pivot = {0.5f, 0.5f};
    widget->PivotIsAnchor = true;
    if (Transition* first = widget->FindTransitionAt(0)) first->Clock = TimeKind::Scaled;
    m_EmitNumberLayer->AddChild(widget);
    return widget;
}

// Disposing of a widget ends its flight, so the callback never outlives the pool.
void CombatNumbers::Launch(WidgetPool& pool, WidgetGroup& widget, Transition* flight, Vector2 pixel) {
    if (!flight) return pool.Return(widget);
    // The point comes in as a screen pixel, while a child's position is in the layer's own
    // coordinates.
    widget.Position = m_EmitNumberLayer->ScreenToLocal(pixel);
    flight->Play([&pool, &widget] { pool.Return(widget); });
}

}  // namespace tavro
