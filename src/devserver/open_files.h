#pragma once

#include <cstddef>

namespace tavro {

/// Raises the soft limit on open files to the hard one, where the system lets it, so that a server may use all that it
/// is allowed: the soft limit is often far below. Returns the soft limit as it is after.
size_t RaiseOpenFileLimit();

/// How many more files the process may open now, under the soft limit.
size_t FreeDescriptors();

}  // namespace tavro
