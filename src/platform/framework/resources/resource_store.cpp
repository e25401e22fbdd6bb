/*
 * Tracks which files of a resource version are on this machine and reads them back. `Use` takes up
 * a version list and forgets what was known of the files, so `ContinueCheck` must then be called
 * until it answers true before `Groups` and `MissingFiles` give the full picture. Verified
 * downloads fill in the missing paths. Once no named group lacks a file, the adopted list is
 * written to the cache and the downloads it does not name are deleted.
 */
#include "platform/framework/resources/resource_store.h"

#include <algorithm>
#include <set>

#include "core/error.h"
#include "core/file.h"
#include "core/gzip.h"
#include "core/log.h"
#include "core/relative_path.h"
#include "platform/engine/file_limits.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

// 4 MiB, counted by listed length, so a file that turns out to be missing uses up its share too.
constexpr int64_t BytesCheckedPerFrame = 4 << 20;

/// Holds what an updatable game without downloads during play would otherwise never fetch.
constexpr const char* GroupOfTheUngrouped = "Other";

// An error while asking counts as no file and is not thrown.
bool IsFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

/// A missing file, one that is not a regular file, or one larger than the entry, is refused by the reading.
bool Holds(const fs::path& path, const ResourceEntry& entry) {
    try {
        return entry.Matches(ReadFile(path, static_cast<size_t>(entry.Length)));
    } catch (const IoError&) {
        return false;
    }
}

}  // namespace

void ResourceStore::LoadInstalledList() {
    if (!IsFile(InstalledListPath())) return;
    try {
        // The signature is verified again on each load, and a list that fails it never reaches
        // `Use`.
        Use(VersionList::Open(ReadFile(InstalledListPath(), MostResourceBytes), Settings.PublicKey));
    } catch (const Error& error) {
        Log::Warning("the installed version list is not used: {0}", error.what());
    }
}

void ResourceStore::AdoptList(std::string signedList, int32_t expectedVersion) {
    VersionList list = VersionList::Open(signedList, Settings.PublicKey);
    if (list.Version != expectedVersion) {
        throw DataError("the version list is of version {0}, not {1}", list.Version, expectedVersion);
    }
    // With serial 7 in use, 6 is refused but 7 is accepted, so the same list can be adopted again.
    if (list.Serial < m_ListSerial) {
        throw DataError("the version list is older than the one installed: serial {0}, not {1} or later", list.Serial,
                        m_ListSerial);
    }
    Use(std::move(list));
    // The signed text is kept, not the parsed list, because `LoadInstalledList` needs the
    // signature.
    m_ListToInstall = std::move(signedList);
}

bool ResourceStore::ContinueCheck() {
    int64_t budget = BytesCheckedPerFrame;
    for (auto& [name, file] : m_Files) {
        if (file.IsChecked) continue;
        // Tested before the subtraction, so a file larger than the whole budget still gets its
        // turn. With files of 3, 3 and 1 MiB, the first call checks two and the second call the
        // last.
        if (budget <= 0) return false;
        budget -= file.Entry.Length;
        Check(file);
    }
    return true;
}

std::vector<ResourceGroup> ResourceStore::Groups() const {
    std::vector<ResourceGroup> groups;
    for (const auto& [name, file] : m_Files) {
        // The groups are kept sorted by name as they are built, which the binary search relies on.
        auto group = std::ranges::lower_bound(groups, file.Entry.Group, {}, &ResourceGroup::Name);
        if (group == groups.end() || group->Name != file.Entry.Group) group = groups.insert(group, {file.Entry.Group});
        ++group->TotalCount;
        group->TotalZipLength += file.Entry.ZipLength;
        if (file.Path.empty()) continue;
        ++group->ReadyCount;
        group->ReadyZipLength += file.Entry.ZipLength;
    }
    return groups;
}

std::vector<ResourceEntry> ResourceStore::MissingFiles(const std::string& group) const {
    std::vector<ResourceEntry> missing;
    for (const auto& [name, file] : m_Files) {
        if (file.Path.empty() && file.Entry.Group == group) missing.push_back(file.Entry);
    }
    return missing;
}

const ResourceEntry* ResourceStore::FindMissing(const std::string& name) const {
    const auto file = m_Files.find(name);
    // Points into `m_Files`, so it is valid only until `Use` replaces the list.
    return file != m_Files.end() && file->second.Path.empty() ? &file->second.Entry : nullptr;
}

void ResourceStore::AddDownload(const ResourceEntry& entry, std::string_view compressed) {
    const auto file = m_Files.find(entry.Name);
    // `entry` dates from the start of the download, and another list may have been adopted since.
    if (file == m_Files.end() || file->second.Entry.Sha256 != entry.Sha256) {
        throw DataError("the version list has changed during the download");
    }
    const std::string bytes = Gunzip(compressed, static_cast<size_t>(entry.Length));
    if (!entry.Matches(bytes)) throw DataError("the download is not the file that the version list names");

    // The path is set only after the write, so if writing throws, the file still counts as
    // missing.
    WriteFile(DownloadPath(entry), bytes);
    file->second.Path = DownloadPath(entry);
}

void ResourceStore::InstallListIfComplete() {
    // Files without a group do not delay the installation; they can be fetched when first loaded.
    const auto holdsUpPlay = [](const ResourceGroup& group) { return !group.Name.empty() && !group.IsReady(); };
    if (m_ListToInstall.empty() || std::ranges::any_of(Groups(), holdsUpPlay)) return;
    try {
        // The order matters: until the new list is written, the old one is still installed and
        // needs its downloads.
        WriteFile(InstalledListPath(), m_ListToInstall);
        m_ListToInstall.clear();
        DeleteUnlistedDownloads();
    } catch (const std::exception& error) {
        // This run has all it needs, and the next one fetches the list again.
        Log::Warning("cannot install the version list: {0}", error.what());
    }
}

fs::path ResourceStore::Locate(const std::string& name) const {
    // A checked file that is missing gives an empty path here, and does not fall back to a shipped
    // copy with other content.
    if (const ListedFile* file = FindChecked(name)) return file->Path;
    if (Settings.PackageFolder.empty() || !IsSafeRelativePath(name)) return {};
    const fs::path shipped = Settings.PackageFolder / name;
    return IsFile(shipped) ? shipped : fs::path();
}

std::string ResourceStore::Read(const std::string& name) const {
    const fs::path path = Locate(name);
    if (path.empty()) throw IoError("the resource '{0}' is not on this machine", name);
    const ListedFile* file = FindChecked(name);
    // No larger than its entry says, when it is listed.
    std::string bytes = ReadFile(path, file ? static_cast<size_t>(file->Entry.Length) : MostResourceBytes);
    if (file && !file->Entry.Matches(bytes)) throw DataError("the resource '{0}' has been altered", name);
    return bytes;
}

void ResourceStore::Use(VersionList list) {
    m_ListVersion = list.Version;
    m_ListSerial = list.Serial;
    m_Files.clear();
    for (ResourceEntry& entry : list.Files) {
        // A named group makes these files count in `InstallListIfComplete`, which passes over the
        // nameless one.
        if (entry.Group.empty() && Settings.Mode == ResourceMode::Updatable) entry.Group = GroupOfTheUngrouped;
        // Each file starts unchecked and without a path. If a name occurs twice, the first entry
        // is kept.
        m_Files.emplace(entry.Name, ListedFile{entry});
    }
}

void ResourceStore::Check(ListedFile& file) const {
    file.IsChecked = true;
    const fs::path shipped = Settings.PackageFolder / file.Entry.Name;
    // The package is tried first. Without a package folder, `shipped` would be looked up in the
    // working directory, hence the test.
    if (!Settings.PackageFolder.empty() && Holds(shipped, file.Entry)) {
        file.Path = shipped;
    } else if (Holds(DownloadPath(file.Entry), file.Entry)) {
        file.Path = DownloadPath(file.Entry);
    }
}

// Until it is checked, a listed file is read from the package: the loading screen is up before the check.
const ResourceStore::ListedFile* ResourceStore::FindChecked(const std::string& name) const {
    const auto file = m_Files.find(name);
    return file != m_Files.end() && file->second.IsChecked ? &file->second : nullptr;
}

void ResourceStore::DeleteUnlistedDownloads() const {
    std::set<fs::path> listed;
    for (const auto& [name, file] : m_Files) listed.insert(DownloadPath(file.Entry));
    std::error_code noDownloads;
    // With the error code, a folder that does not exist yet gives an empty loop. A failing
    // `remove` does throw, and the caller logs it.
    for (const auto& item : fs::directory_iterator(DownloadFolder(), noDownloads)) {
        if (!listed.contains(item.path())) fs::remove(item.path());
    }
}

// The ending stays for the sake of whoever is handed the path.
fs::path ResourceStore::DownloadPath(const ResourceEntry& entry) const {
    // An entry named "ui/icon.png" is stored as its digest followed by ".png".
    return DownloadFolder() / (entry.Sha256 + fs::path(entry.Name).extension().string());
}

}  // namespace tavro
