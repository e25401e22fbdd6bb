/*
 * Searches a skill's parts in list order.
 */
#include "fight/framework/records/skill_info.h"

#include "core/log.h"

namespace tavro {

const SkillPartInfo* SkillInfo::GetSkillPartInfoById(int32_t id) const {
    for (const SkillPartInfo& part : SkillPartInfoList) {
        // Points into this skill's own list, so it must not be kept once that list changes.
        if (part.SkillPartId == id) return &part;
    }
    Log::Error("获取技能组成部分失败, skill id:{0} part id:{1}", SkillId, id);
    return nullptr;
}

}  // namespace tavro
