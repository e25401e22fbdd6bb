#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fight/framework/records/enums/fight_enums.h"
#include "platform/ui/widget_pool.h"

namespace tavro {

/// The numbers and debuff icons that float up from a hit, on a layer of the user interface of their own. Whatever the
/// packages lack is reported and not shown.
class CombatNumbers {
public:
    static constexpr const char* EMIT_NUMBER_PACKAGE = "Fight";
    static constexpr const char* EMIT_NUMBER_COMPONENT = "EmitNumber";
    static constexpr const char* EMIT_DEBUFF_COMPONENT = "EmitDebuff";
    static constexpr const char* EmitDebuffFolder = "FightEmit";

    CombatNumbers();
    ~CombatNumbers();

    // `pixel` is a point of the screen.
    void ShowNumber(EmitNumberStyle style, int32_t value, Vector2 pixel);
    void ShowDebuff(const std::string& icon, Vector2 pixel);

private:
    void EmitPreWarm();
    std::shared_ptr<WidgetGroup> Create(const char* component);
    void Launch(WidgetPool& pool, WidgetGroup& widget, Transition* flight, Vector2 pixel);

    const std::shared_ptr<WidgetGroup> m_EmitNumberLayer = std::make_shared<WidgetGroup>();
    WidgetPool m_EmitNumberPool{[this] { return Create(EMIT_NUMBER_COMPONENT); }};
    WidgetPool m_EmitDebuffPool{[this] { return Create(EMIT_DEBUFF_COMPONENT); }};
};

}  // namespace tavro
