/*
 * Turns a folder of assets into the set of files a server hands out, plus a signed list that
 * describes them. Each asset is read, hashed and compressed in memory; the list then gets its
 * version and serial, is sealed, and joins the files in compressed form. The digest of the list is
 * returned beside the files, not among them.
 */
#include "platform/framework/resources/publisher.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>

#include "core/checked.h"
#include "core/error.h"
#include "core/file.h"
#include "core/gzip.h"
#include "core/json.h"
#include "core/relative_path.h"
#include "platform/engine/file_limits.h"

namespace tavro {
namespace {

std::set<std::string> AssetNamesIn(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) throw IoError("'{0}' is not a folder", folder);
    // The sorted set gives the list a fixed order, whatever order the file system walks in.
    // Without it, the version derived from the content could differ between machines.
    std::set<std::string> names;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        const std::string name = item.path().lexically_relative(folder).generic_string();
        if (!IsSafeRelativePath(name)) throw DataError("'{0}' cannot be the name of an asset", name);
        names.insert(name);
    }
    return names;
}

int32_t VersionOfContent(const VersionList& list) {
    // The mask clears the sign bit and the lower bound of 1 replaces a zero: a hash of -1 gives
    // 2147483647, and a hash of 0 gives 1. Only the file entries are hashed, so the serial does
    // not influence the version.
    return std::max(VersionListDigest::HashCodeOf(ToJson(list.Files)) & std::numeric_limits<int32_t>::max(), 1);
}

int64_t MillisecondsSince1970() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

}  // namespace

PublishedResources PublishResources(const std::filesystem::path& folder, const SigningKey& key,
                                    const PublishOptions& options) {
    PublishedResources published;
    VersionList list;
    for (const std::string& name : AssetNamesIn(folder)) {
        const std::string bytes = ReadFile(folder / name, MostResourceBytes);
        std::string compressed = Gzip(bytes);
        // `Length` and `Sha256` describe the original bytes, `ZipLength` the compressed ones that
        // are served.
        list.Files.push_back({.Name = name,
                              .Group = options.GroupOf(name),
                              .Length = std::ssize(bytes),
                              .ZipLength = std::ssize(compressed),
                              .Sha256 = Sha256Hex(bytes)});
        published.Files.emplace(list.Files.back().RemotePath(), std::move(compressed));
    }
    list.Version = options.Version.value_or(VersionOfContent(list));
    list.Serial = options.Serial.value_or(MillisecondsSince1970());

    // Version and serial have to be set by now, since the list is sealed as it stands. The digest
    // below is taken from this very text and its compressed form, so neither may be produced a
    // second time with other content.
    const std::string signedList = list.Seal(key);
    const std::string compressedList = Gzip(signedList);
    published.Version = list.Version;
    published.ListDigest = {.Length = Count(signedList),
                            .HashCode = VersionListDigest::HashCodeOf(signedList),
                            .ZipLength = Count(compressedList),
                            .ZipHashCode = VersionListDigest::HashCodeOf(compressedList)};
    published.Files.emplace(VersionList::RemotePath(list.Version), compressedList);
    return published;
}

}  // namespace tavro
