/*
 * Runs one skill as a list of parts: builds them from the config row, ticks them, offers them
 * events and passes cooldown changes on. The trigger kinds gathered while building let
 * TriggerSkill drop unwanted events before the loop, so no event gets through until InitSkill has
 * run.
 */
#include "fight/combat/skill.h"

#include "core/checked.h"
#include "fight/entities/components/c_skiller.h"

namespace tavro {

void Skill::InitSkill(const SkillInfo& info, int lv, LFloat effect, LFloat extraValue) {
    Info = &info;
    SkillLv = lv;
    Triggers = {};
    m_SkillPartList.clear();
    // Room for every row is taken up front, so no part is moved by a reallocation once it is
    // built.
    m_SkillPartList.reserve(info.SkillPartInfoList.size());
    for (const SkillPartInfo& row : info.SkillPartInfoList) {
        const SkillContext context{
            .Info = &info, .PartInfo = &row, .Level = lv, .Effect = effect, .ExtraValue = extraValue};
        m_SkillPartList.emplace_back(*this, context).Init();
        Triggers.Add(row.TriggerType);
    }
}

void Skill::DoUpdate(LFloat deltaTime) {
    for (SkillPart& part : m_SkillPartList) part.DoUpdate(deltaTime);
}

bool Skill::OfferToParts(const SkillEvent& event) {
    bool started = false;
    for (SkillPart& part : m_SkillPartList) {
        // There is no early exit: later parts still get the event after one has started.
        if (part.TriggerSkill(event)) started = true;
    }
    // Raised after the loop, so every part has seen the ball event before the owner's skills react
    // to the ultimate.
    if (started && event.Type == SkillTriggerType::Ball && Info->SkillType == SkillType::Ultra) {
        BelongSkiller->TriggerSkill({.Type = SkillTriggerType::SkillMainPart, .Selector = MainPartOf::Ultra});
    }
    return started;
}

void Skill::ClearCd() {
    for (SkillPart& part : m_SkillPartList) part.ClearCd();
}

void Skill::CutDownCd(int val) {
    for (SkillPart& part : m_SkillPartList) part.CutDownCd(val);
}

void Skill::CutDownCdByPer(LFloat ratio) {
    for (SkillPart& part : m_SkillPartList) part.CutDownCdByPer(ratio);
}

CAttribute& Skill::BelongAttribute() const {
    return Require(BelongSkiller->BelongAttribute, "the attributes of a skill's owner");
}

void Skill::ListState(StateFields& fields) const {
    fields.Add("Enabled", Enabled);
    fields.Add("SkillId", SkillId);
    fields.AddList("m_SkillPartList", m_SkillPartList);
}

}  // namespace tavro
