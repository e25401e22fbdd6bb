/*
 * Downloads version lists and resource files over HTTP and hands them to the store, which verifies
 * and keeps them. The fetch methods for files only queue jobs; `Update`, called once a frame,
 * polls the transfers and moves the first few jobs on by one step each. A job goes from waiting to
 * transferring, and then either ends or waits for another try. A group is a mark on jobs in the
 * same queue, so a file wanted both by itself and by a group is downloaded once.
 */
#include "platform/framework/resources/resource_updater.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "core/error.h"
#include "core/gzip.h"
#include "platform/engine/guarded.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/network/uri.h"
#include "platform/framework/resources/resource_events.h"
#include "platform/framework/resources/resource_store.h"
#include "platform/framework/resources/signing.h"

namespace tavro {
namespace {

// Counts jobs from the front of the queue, including those that are waiting out a retry delay.
constexpr int ParallelDownloads = 8;

void RequireDigest(std::string_view bytes, int32_t length, int32_t hashCode) {
    if (std::ssize(bytes) != length || VersionListDigest::HashCodeOf(bytes) != hashCode) {
        throw DataError("the version list does not have the announced length and hash");
    }
}

/// Hands the body of a finished transfer to `accept`. Answers what went wrong in either, or an empty text.
std::string Consume(const HttpTransfer& transfer, const std::function<void(const std::string&)>& accept) {
    // After a failed transfer the body is not looked at.
    if (!transfer.Error.empty()) return transfer.Error;
    try {
        accept(transfer.Body);
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace

ResourceUpdater::ResourceUpdater(ResourceStore& store, EventBus& events, const std::string& prefixUri)
    : m_Store(store), m_Events(events), m_PrefixUri(prefixUri) {}

// Unlike files, the list starts downloading at once. It replaces a list still under way, whose
// callbacks are then not called.
void ResourceUpdater::FetchList(int32_t version, VersionListDigest digest, VersionListCallbacks callbacks) {
    const std::string uri = JoinUri(m_PrefixUri, VersionList::RemotePath(version));
    m_List = ListJob{version, digest, std::move(callbacks), uri,
                     m_Http.Start({.Uri = uri, .MaxResponseLength = digest.ZipLength})};
}

// If the file is already queued, perhaps for a group, the callback joins that job.
void ResourceUpdater::FetchFile(const ResourceEntry& entry, FileCallback onDone) {
    JobFor(entry).Waiters.push_back(std::move(onDone));
}

void ResourceUpdater::FetchGroup(const std::string& group, GroupCallback onDone) {
    if (m_Group) throw InvalidOperationError("the resource group '{0}' is still being updated", m_Group->Name);
    m_Group = GroupJob{group, std::move(onDone)};
    // Indexed once, since a list of tens of thousands of files would otherwise be searched whole for each of them.
    // The missing files have a name each, so only the jobs that were there before need to be found.
    std::map<std::string_view, FileJob*> running;
    // The keys and pointers refer into list nodes, which stay in place while jobs are appended
    // below.
    for (FileJob& job : m_Files) {
        if (!job.IsOver) running.try_emplace(job.Entry.Name, &job);
    }
    // If nothing is missing, no job is marked, and the next `Update` finishes the group.
    for (const ResourceEntry& entry : m_Store.MissingFiles(group)) {
        const auto found = running.find(entry.Name);
        FileJob& job = found != running.end() ? *found->second : m_Files.emplace_back(FileJob{.Entry = entry});
        job.IsForGroup = true;
    }
}

void ResourceUpdater::StopGroup() {
    m_Group.reset();
    for (FileJob& job : m_Files) {
        job.IsForGroup = false;
        // A job that someone else waits for carries on; the others are dropped by the next
        // `Update`.
        if (job.Waiters.empty()) job.IsOver = true;
    }
}

void ResourceUpdater::StopAll() {
    m_List.reset();
    m_Group.reset();
    m_Files.clear();
}

void ResourceUpdater::Update(float elapsedSeconds) {
    // What a callback asks for is not started before the next frame, so it cannot be answered within this one.
    const bool hadGroup = m_Group.has_value();
    // Taken before any callback runs. New jobs are appended, so with three queued, a fourth added
    // by a callback lies beyond the count and waits for the next frame.
    const auto running = std::min<std::ptrdiff_t>(ParallelDownloads, std::ssize(m_Files));

    m_Http.Poll();
    if (m_List && m_List->Transfer->IsDone) FinishList();
    for (FileJob& job : m_Files | std::views::take(running)) Advance(job, elapsedSeconds);
    m_Files.remove_if([](const FileJob& job) { return job.IsOver; });
    // `hadGroup` keeps a group that a callback has just requested from finishing in this same
    // call.
    if (hadGroup && m_Group && std::ranges::none_of(m_Files, &FileJob::IsForGroup)) FinishGroup();
}

void ResourceUpdater::FinishList() {
    // Taken out of `m_List` first, so that a callback can call `FetchList` again.
    const ListJob job = *std::exchange(m_List, std::nullopt);
    bool isUntrusted = false;
    const std::string error = Consume(*job.Transfer, [&](const std::string& compressed) {
        // The compressed bytes are checked before anything is unpacked.
        RequireDigest(compressed, job.Digest.ZipLength, job.Digest.ZipHashCode);
        // Held to the announced length as it unpacks: a few kilobytes can unpack to hundreds of megabytes.
        std::string signedList = Gunzip(compressed, static_cast<size_t>(std::max(job.Digest.Length, 0)));
        // A negative announced length became a limit of 0 above and fails here at the latest,
        // since no size is negative.
        RequireDigest(signedList, job.Digest.Length, job.Digest.HashCode);
        try {
            m_Store.AdoptList(std::move(signedList), job.Version);
        } catch (const SignatureError&) {
            // `Consume` turns exceptions into text, so the kind of error has to be remembered
            // separately.
            isUntrusted = true;
            throw;
        }
    });
    const auto& failure = isUntrusted && job.Callbacks.Untrusted ? job.Callbacks.Untrusted : job.Callbacks.Failure;
    if (error.empty() && job.Callbacks.Success) job.Callbacks.Success(job.Uri);
    if (!error.empty() && failure) failure(job.Uri, error);
}

ResourceUpdater::FileJob& ResourceUpdater::JobFor(const ResourceEntry& entry) {
    // Jobs that are over are passed over, as their waiters have been told already and `Update` is
    // about to remove them.
    const auto job = std::ranges::find_if(
        m_Files, [&](const FileJob& each) { return !each.IsOver && each.Entry.Name == entry.Name; });
    return job != m_Files.end() ? *job : m_Files.emplace_back(FileJob{.Entry = entry});
}

template <class Event>
void ResourceUpdater::Fire(const FileJob& job, Pooled<Event> event) {
    event->Name = job.Entry.Name;
    event->DownloadUri = job.Uri;
    m_Events.FireNow(this, std::move(event));
}

void ResourceUpdater::Advance(FileJob& job, float elapsedSeconds) {
    if (job.IsOver) return;
    if (!job.Transfer) {
        // A new job starts at 0 and so is tried on its first turn. After a failure with a delay of
        // 0.25 and frames of 0.1 seconds, the third frame starts the next try.
        job.SecondsToNextTry -= elapsedSeconds;
        if (job.SecondsToNextTry <= 0) StartTry(job);
    } else if (job.Transfer->IsDone) {
        FinishTry(job);
    } else if (job.Transfer->ReceivedLength != job.ReportedLength) {
        ReportProgress(job);
    }
}

void ResourceUpdater::StartTry(FileJob& job) {
    // Built anew for each try, so a retry follows a changed prefix.
    job.Uri = JoinUri(m_PrefixUri, job.Entry.RemotePath());
    job.Transfer = m_Http.Start({.Uri = job.Uri, .MaxResponseLength = job.Entry.ZipLength});
    job.ReportedLength = 0;

    auto event = ResourceUpdateStartedEvent::Acquire();
    event->ZipLength = job.Entry.ZipLength;
    Fire(job, std::move(event));
}

void ResourceUpdater::ReportProgress(FileJob& job) {
    job.ReportedLength = job.Transfer->ReceivedLength;
    auto event = ResourceUpdateChangedEvent::Acquire();
    event->CurrentLength = job.ReportedLength;
    Fire(job, std::move(event));
}

void ResourceUpdater::FinishTry(FileJob& job) {
    const std::string error =
        Consume(*job.Transfer, [&](const std::string& compressed) { m_Store.AddDownload(job.Entry, compressed); });
    // A null transfer is what makes `Advance` count down to the next try.
    job.Transfer.reset();
    if (!error.empty()) return FailTry(job, error);

    auto event = ResourceUpdateSucceededEvent::Acquire();
    event->ZipLength = job.Entry.ZipLength;
    Fire(job, std::move(event));
    End(job, {});
}

void ResourceUpdater::FailTry(FileJob& job, const std::string& errorMessage) {
    auto event = ResourceUpdateFailedEvent::Acquire();
    event->ErrorMessage = errorMessage;
    event->RetryCount = job.RetryCount;
    event->TotalRetryCount = m_Store.Settings.RetryCount;
    // Fired for each failed try, the last included, whereas the waiters hear only of the final
    // outcome.
    Fire(job, std::move(event));

    // With a `RetryCount` setting of 3, a file is tried four times in all.
    if (job.RetryCount >= m_Store.Settings.RetryCount) return End(job, errorMessage);
    ++job.RetryCount;
    job.SecondsToNextTry = m_Store.Settings.RetryDelay;
}

void ResourceUpdater::End(FileJob& job, const std::string& errorMessage) {
    // Set before the waiters run, so that one asking for the same file again gets a new job.
    job.IsOver = true;
    for (const FileCallback& waiter : std::exchange(job.Waiters, {})) RunGuarded([&] { waiter(errorMessage); });
}

void ResourceUpdater::FinishGroup() {
    const GroupJob group = *std::exchange(m_Group, std::nullopt);
    // Called even if some files failed, since the store decides for itself whether the list is
    // complete.
    m_Store.InstallListIfComplete();
    // Success is judged by what the store still lacks, not by how the jobs ended.
    if (group.OnDone) group.OnDone(group.Name, m_Store.MissingFiles(group.Name).empty());
}

}  // namespace tavro
