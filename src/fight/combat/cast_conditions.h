#pragma once

#include <vector>

namespace tavro {

class BaseEntity;
class SkillPart;

/// Whether a cast of the part on these targets may go ahead. When it may, `targets` is narrowed to those that the
/// conditions let through; when it may not, `targets` is left as it was.
bool CheckCastConditions(const SkillPart& part, int customVal, std::vector<BaseEntity*>& targets);

}  // namespace tavro
