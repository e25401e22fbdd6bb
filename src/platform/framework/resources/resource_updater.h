#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/network/http_client.h"
#include "platform/framework/reference_pool.h"
#include "platform/framework/resources/version_list.h"

namespace tavro {

class EventBus;
class ResourceStore;

struct VersionListCallbacks {
    std::function<void(const std::string& downloadUri)> Success{};
    std::function<void(const std::string& downloadUri, const std::string& errorMessage)> Failure{};
    /// When set, called in place of `Failure` for a list that the trusted key did not sign.
    std::function<void(const std::string& downloadUri, const std::string& errorMessage)> Untrusted{};
};

/// The resource manager's downloads: version lists, and files with their retries and events.
class ResourceUpdater {
public:
    /// Told the error, or an empty text when the file has been stored.
    using FileCallback = std::function<void(const std::string& errorMessage)>;
    using GroupCallback = std::function<void(const std::string& group, bool succeeded)>;

    /// `prefixUri` is read whenever a download starts.
    ResourceUpdater(ResourceStore& store, EventBus& events, const std::string& prefixUri);

    void FetchList(int32_t version, VersionListDigest digest, VersionListCallbacks callbacks);
    void FetchFile(const ResourceEntry& entry, FileCallback onDone);
    void FetchGroup(const std::string& group, GroupCallback onDone);
    bool IsFetchingGroup() const { return m_Group.has_value(); }
    void StopGroup();
    void StopAll();

    void Update(float elapsedSeconds);

private:
    struct ListJob {
        int32_t Version;
        VersionListDigest Digest;
        VersionListCallbacks Callbacks;
        std::string Uri;
        std::unique_ptr<HttpTransfer> Transfer;
    };
    struct FileJob {
        ResourceEntry Entry;
        bool IsForGroup = false;
        std::vector<FileCallback> Waiters{};
        std::string Uri{};
        std::unique_ptr<HttpTransfer> Transfer{};  ///< Null before each try.
        int64_t ReportedLength = 0;
        int32_t RetryCount = 0;
        float SecondsToNextTry = 0;
        bool IsOver = false;
    };
    struct GroupJob {
        std::string Name;
        GroupCallback OnDone;
    };

    void FinishList();
    FileJob& JobFor(const ResourceEntry& entry);
    void Advance(FileJob& job, float elapsedSeconds);
    void StartTry(FileJob& job);
    void ReportProgress(FileJob& job);
    void FinishTry(FileJob& job);
    void FailTry(FileJob& job, const std::string& errorMessage);
    void End(FileJob& job, const std::string& errorMessage);
    void FinishGroup();
    template <class Event>
    void Fire(const FileJob& job, Pooled<Event> event);

    ResourceStore& m_Store;
    EventBus& m_Events;
    const std::string& m_PrefixUri;
    HttpClient m_Http;
    std::optional<ListJob> m_List;
    std::optional<GroupJob> m_Group;
    std::list<FileJob> m_Files;  ///< Only `Update` removes jobs, so event handlers may start and stop them.
};

}  // namespace tavro
