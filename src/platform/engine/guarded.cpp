/*
 * Passes the error's text as an argument, not as the format.
 */
#include "platform/engine/guarded.h"

#include "core/log.h"

namespace tavro {

void LogUncaught(const std::exception& error) { Log::Error("{0}", error.what()); }

}  // namespace tavro
