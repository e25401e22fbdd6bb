#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "fight/framework/records/base_info.h"

namespace tavro {

/// A list of rows, filed by class and id.
class InfoTable {
public:
    InfoTable() = default;
    /// Raises a data error for a row that is none of a fight's, and for a second row with one class and id.
    explicit InfoTable(const std::vector<std::shared_ptr<const BaseInfo>>& rows);

    /// Null when there is no such row.
    std::shared_ptr<const BaseInfo> Find(InfoKind kind, int32_t id) const;

private:
    std::map<std::pair<InfoKind, int32_t>, std::shared_ptr<const BaseInfo>> m_Rows;
};

}  // namespace tavro
