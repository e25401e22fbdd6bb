#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/resources/resource_settings.h"
#include "platform/framework/resources/version_list.h"

namespace tavro {

/// How much of one group of files is on this machine.
struct ResourceGroup {
    bool IsReady() const { return ReadyCount == TotalCount; }

    std::string Name;
    int32_t TotalCount = 0;
    int32_t ReadyCount = 0;
    int64_t TotalZipLength = 0;
    int64_t ReadyZipLength = 0;
};

/// The resource files on this machine: the shipped package, overlaid by what a version list names.
///
/// Downloads are filed under their digest, so they never overwrite the files of the installed version, and a new list
/// is installed only when its groups are whole. An update that is cut off therefore leaves the old version intact, and
/// the next attempt finds the files it had already fetched.
class ResourceStore {
public:
    explicit ResourceStore(ResourceSettings settings) : Settings(std::move(settings)) {}

    /// Takes up the list that an earlier run installed, unless there is none or its signature fails.
    void LoadInstalledList();
    /// Works from this list from now on. Raises a DataError unless it is soundly signed, of that version, and no older
    /// than the list in use, which keeps anyone between the client and its server from bringing back an old one.
    void AdoptList(std::string signedList, int32_t expectedVersion);
    std::optional<int32_t> ListVersion() const { return m_ListVersion; }

    /// Looks for listed files on the disk, a frame's worth at a time. True when all have been looked for.
    bool ContinueCheck();
    std::vector<ResourceGroup> Groups() const;
    std::vector<ResourceEntry> MissingFiles(const std::string& group) const;
    /// The entry of a listed file that is not on the disk, else null.
    const ResourceEntry* FindMissing(const std::string& name) const;

    /// Files a download. Raises a DataError unless it is the listed content.
    void AddDownload(const ResourceEntry& entry, std::string_view compressed);
    /// Makes the adopted list the installed one if its groups are whole, and deletes the downloads it does not name.
    void InstallListIfComplete();

    /// Where the file lies, or an empty path when it is not here or its name is unsafe.
    std::filesystem::path Locate(const std::string& name) const;
    /// Raises an error when the file is not here, or is no longer the listed content.
    std::string Read(const std::string& name) const;

    const ResourceSettings Settings;

private:
    struct ListedFile {
        ResourceEntry Entry;
        bool IsChecked = false;
        std::filesystem::path Path{};  ///< Empty while it is missing.
    };

    void Use(VersionList list);
    void Check(ListedFile& file) const;
    const ListedFile* FindChecked(const std::string& name) const;
    void DeleteUnlistedDownloads() const;
    std::filesystem::path InstalledListPath() const { return Settings.CacheFolder / "version.list"; }
    std::filesystem::path DownloadFolder() const { return Settings.CacheFolder / "files"; }
    std::filesystem::path DownloadPath(const ResourceEntry& entry) const;

    std::optional<int32_t> m_ListVersion;
    int64_t m_ListSerial = 0;
    std::map<std::string, ListedFile> m_Files;
    std::string m_ListToInstall;  ///< Empty when the list in use is the installed one.
};

}  // namespace tavro
