#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/record.h"

namespace tavro {

struct SigningKey;

/// One file of a resource version.
struct ResourceEntry {
    bool Matches(std::string_view bytes) const;
    /// Where a server offers the compressed file, relative to the update prefix.
    std::string RemotePath() const;

    std::string Name;
    std::string Group;  ///< Empty for a file that can wait until it is first loaded.
    int64_t Length = 0;
    int64_t ZipLength = 0;
    std::string Sha256;
};
TAVRO_RECORD(ResourceEntry, Name, Group, Length, ZipLength, Sha256);

/// Every file of one resource version. It travels and is stored as signed JSON, since the files include code.
struct VersionList {
    /// Raises a DataError unless the holder of `publicKey` signed it and every entry is sound.
    static VersionList Open(std::string_view signedList, std::string_view publicKey);
    /// Where a server offers the compressed list, relative to the update prefix.
    static std::string RemotePath(int32_t version);

    std::string Seal(const SigningKey& key) const;

    int32_t Version = 0;
    /// Grows with each publication, whatever the version, so that a client can refuse an older list that is still
    /// validly signed. A list from before serials has 0.
    int64_t Serial = 0;
    std::vector<ResourceEntry> Files;
};
TAVRO_RECORD(VersionList, Version, Serial, Files);

/// What a client is told of a version list before it fetches it. This catches damage; the signature catches forgery.
struct VersionListDigest {
    static int32_t HashCodeOf(std::string_view bytes);

    int32_t Length = 0;
    int32_t HashCode = 0;
    int32_t ZipLength = 0;
    int32_t ZipHashCode = 0;
};

}  // namespace tavro
