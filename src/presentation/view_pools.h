#pragma once

namespace tavro {

/// Frees every view that waits in a pool.
void ReleaseUnusedViews();

}  // namespace tavro
