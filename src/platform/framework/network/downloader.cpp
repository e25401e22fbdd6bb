/*
 * Runs queued downloads side by side and reports the end of each as a queued event. AddDownload
 * only records a task. Poll then advances the oldest ones once per frame: the first turn opens the
 * file and starts the transfer, each turn writes what has arrived, and the last commits the file.
 * An error thrown on that path ends the task with a failed event.
 */
#include "platform/framework/network/downloader.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ranges>

#include "core/error.h"
#include "core/file.h"
#include "core/relative_path.h"
#include "core/text.h"
#include "platform/engine/engine.h"
#include "platform/framework/event_bus.h"

namespace tavro {
namespace {

/// Where a download of `path` goes, given relative to `folder` or as a path that lies inside it.
std::filesystem::path TargetIn(const std::filesystem::path& folder, const std::string& path) {
    if (folder.empty()) throw InvalidOperationError("there is no folder to download '{0}' into", path);
    return PathInFolder(folder, path, "a download");
}

}  // namespace

struct Downloader::Task {
    int32_t SerialId = 0;
    std::string Path;
    std::string Uri;
    std::any UserData;
    std::unique_ptr<HttpTransfer> Transfer;  ///< Null while it waits.
    std::optional<PartialFile> File;
    bool IsFinished = false;
};

Downloader::Downloader(Engine& engine, EventBus& events)
    : Folder(engine.Settings.PersistentFolder),
      m_Events(events),
      m_Updates(engine.On(FramePhase::Loads, [this] { Poll(); })) {}

Downloader::~Downloader() = default;

int32_t Downloader::AddDownload(std::string downloadPath, std::string downloadUri, std::any userData) {
    Task& task = m_Tasks.emplace_back();
    task.SerialId = ++m_LastSerialId;
    task.Path = std::move(downloadPath);
    task.Uri = std::move(downloadUri);
    task.UserData = std::move(userData);
    return task.SerialId;
}

void Downloader::OnDestroy() { m_Tasks.clear(); }

template <class Event>
void Downloader::Finish(Task& task, Pooled<Event> event) {
    // Only marked here, because Poll is still walking the list; it removes the task afterwards.
    task.IsFinished = true;
    event->SerialId = task.SerialId;
    event->DownloadPath = task.Path;
    event->DownloadUri = task.Uri;
    event->UserData = std::move(task.UserData);
    m_Events.Fire(this, std::move(event));
}

void Downloader::Poll() {
    if (m_Tasks.empty()) return;
    m_Http.Poll();
    // Takes tasks from the front, and none for a count below zero. With a count of 3 and five
    // tasks, the fourth starts on the poll after one of the first three has finished.
    for (Task& task : m_Tasks | std::views::take(std::max(TotalAgentCount, 0))) {
        try {
            Advance(task);
        } catch (const std::exception& error) {
            auto event = DownloadFailedEvent::Acquire();
            event->ErrorMessage = error.what();
            Finish(task, std::move(event));
        }
    }
    m_Tasks.remove_if([](const Task& task) { return task.IsFinished; });
}

void Downloader::Advance(Task& task) {
    if (!task.Transfer) {
        // The path is checked only now, so a bad one gives a failed event and not an exception
        // from AddDownload.
        task.File.emplace(TargetIn(Folder, task.Path), Format("{0}.download", task.SerialId));
        task.Transfer = m_Http.Start({.Uri = task.Uri, .Timeout = Timeout});
    }
    HttpTransfer& transfer = *task.Transfer;
    if (!transfer.Error.empty()) throw IoError("{0}", transfer.Error);
    task.File->Append(std::exchange(transfer.Body, {}));
    if (!transfer.IsDone) return;

    // A commit that throws still leads to the failed event, since success is announced only
    // afterwards.
    task.File->Commit();
    auto event = DownloadSucceededEvent::Acquire();
    event->CurrentLength = transfer.ReceivedLength;
    Finish(task, std::move(event));
}

}  // namespace tavro
