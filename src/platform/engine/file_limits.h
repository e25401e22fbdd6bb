#pragma once

#include <cstddef>

#include "core/file.h"

// How large a file the client reads may be. Each lies far above what an honest file needs, and well below what would
// hurt, so that a link to a device, or a file that someone has grown, is refused at once rather than read.

namespace tavro {

/// One of the client's own files: what ships in its data folder (the largest, Builtin.json, takes 2 KB), and the
/// settings and preferences that it keeps.
inline constexpr size_t MostDataFileBytes = size_t{4} << 20;

/// One resource, shipped or downloaded, or the list of them: as much as a picture may take once decoded.
inline constexpr size_t MostResourceBytes = MostFileBytes;

}  // namespace tavro
