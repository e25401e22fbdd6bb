/*
 * Looks up a skill, then its part, and yields a context only when both exist, so its two pointers
 * are never null.
 */
#include "fight/combat/skill_context.h"

#include "fight/framework/services.h"

namespace tavro {

std::optional<SkillContext> SkillContext::Find(IGameConfigService& config, int skillId, int partId) {
    const auto* skill = config.GetInfoById<SkillInfo>(skillId);
    const SkillPartInfo* part = skill ? skill->GetSkillPartInfoById(partId) : nullptr;
    if (!part) return std::nullopt;
    return SkillContext{.Info = skill, .PartInfo = part};
}

}  // namespace tavro
