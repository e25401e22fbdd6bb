/*
 * Files rows under their kind and id once, at construction, and afterwards only answers lookups.
 */
#include "fight/framework/info_table.h"

#include "core/checked.h"
#include "core/error.h"

namespace tavro {

InfoTable::InfoTable(const std::vector<std::shared_ptr<const BaseInfo>>& rows) {
    for (const auto& row : rows) {
        const int32_t id = Require(row, "a configuration row").GetId();
        const InfoKind kind = row->GetKind();
        // Relies on the order of the InfoKind enumerators: a kind declared after SkillInfo is
        // refused.
        if (kind > InfoKind::SkillInfo) throw DataError("{0} {1} is no row of a fight", kind, id);
        if (!m_Rows.try_emplace({kind, id}, row).second) throw DataError("there are two {0} with id {1}", kind, id);
    }
}

std::shared_ptr<const BaseInfo> InfoTable::Find(InfoKind kind, int32_t id) const {
    const auto found = m_Rows.find({kind, id});
    return found == m_Rows.end() ? nullptr : found->second;
}

}  // namespace tavro
