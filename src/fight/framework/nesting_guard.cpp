/*
 * Builds the error that ends a recursion once MaxDepth guards are open.
 */
#include "fight/framework/nesting_guard.h"

#include "core/error.h"

namespace tavro {

void NestingGuard::ThrowTooDeep(std::string_view what) {
    throw InvalidOperationError("{0} are nested more than {1} deep", what, MaxDepth);
}

}  // namespace tavro
