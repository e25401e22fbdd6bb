/*
 * Parses, validates and signs version lists, and names the remote files they refer to. `Open`
 * verifies the signature before it parses the JSON, so unsigned text never reaches the parser.
 */
#include "platform/framework/resources/version_list.h"

#include <algorithm>

#include "core/error.h"
#include "core/json.h"
#include "core/relative_path.h"
#include "platform/framework/resources/signing.h"

namespace tavro {
namespace {

bool IsSound(const ResourceEntry& entry) {
    // The digest names the file in the cache, so it must be as harmless as the name.
    const bool isDigest =
        entry.Sha256.size() == 64 && entry.Sha256.find_first_not_of("0123456789abcdef") == std::string::npos;
    // An empty file is allowed, but its compressed form still has a header and so a length above
    // 0.
    return isDigest && IsSafeRelativePath(entry.Name) && entry.Length >= 0 && entry.ZipLength > 0;
}

}  // namespace

bool ResourceEntry::Matches(std::string_view bytes) const {
    // The cheap length comparison comes first and often saves the hashing.
    return std::ssize(bytes) == Length && Sha256Hex(bytes) == Sha256;
}

std::string ResourceEntry::RemotePath() const { return Format("files/{0}.gz", Sha256); }

VersionList VersionList::Open(std::string_view signedList, std::string_view publicKey) {
    auto list = FromJson<VersionList>(OpenSigned(signedList, publicKey));
    for (const ResourceEntry& entry : list.Files) {
        if (!IsSound(entry)) throw DataError("the version list's entry '{0}' is invalid", entry.Name);
    }
    return list;
}

std::string VersionList::RemotePath(int32_t version) { return Format("list.{0}.gz", version); }

std::string VersionList::Seal(const SigningKey& key) const { return Sign(ToJson(*this), key); }

int32_t VersionListDigest::HashCodeOf(std::string_view bytes) {
    // Eight digits are 32 bits, and the upper half of the range turns negative: "ffffffff" gives
    // -1.
    return static_cast<int32_t>(std::stoul(Sha256Hex(bytes).substr(0, 8), nullptr, 16));
}

}  // namespace tavro
