#pragma once

#include <cstdint>
#include <string>

#include "core/record.h"

namespace tavro {

/// The version file: which game and which resources a server wants its clients to have.
struct VersionInfo {
    int32_t ResTag = 0;
    bool ForceGameUpdate = false;    ///< A game older than `LatestGameVersion` may not go on.
    std::string ForceGameUpdateUrl;  ///< The update page of the official channel.
    std::string LatestGameVersion;
    int32_t InternalResourceVersion = 0;
    int32_t VersionListLength = 0;
    int32_t VersionListHashCode = 0;
    int32_t VersionListZipLength = 0;
    int32_t VersionListZipHashCode = 0;
};
TAVRO_RECORD(VersionInfo, ResTag, ForceGameUpdate, ForceGameUpdateUrl, LatestGameVersion, InternalResourceVersion,
             VersionListLength, VersionListHashCode, VersionListZipLength, VersionListZipHashCode);

}  // namespace tavro
