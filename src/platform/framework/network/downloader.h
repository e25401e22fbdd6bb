#pragma once

#include <any>
#include <filesystem>
#include <list>
#include <string>

#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"
#include "platform/framework/event_args.h"
#include "platform/framework/network/http_client.h"

namespace tavro {

class Engine;
class EventBus;

struct DownloadSucceededEvent : EventOf<DownloadSucceededEvent> {
    int32_t SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    int64_t CurrentLength = 0;
    std::any UserData;
};

struct DownloadFailedEvent : EventOf<DownloadFailedEvent> {
    int32_t SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    std::string ErrorMessage;
    std::any UserData;
};

/// Fetches http and https addresses into files of the program's own folder. A file is replaced only by a whole
/// download; the outcome comes later, as one of the two queued events.
class Downloader : public AppComponent {
public:
    Downloader(Engine& engine, EventBus& events);
    ~Downloader() override;

    /// Answers the serial id that the outcome will carry. `downloadPath` is relative to `Folder`, or lies inside it;
    /// a path that leads out of it fails, as the download would.
    int32_t AddDownload(std::string downloadPath, std::string downloadUri, std::any userData = {});

    int32_t TotalAgentCount = 4;  ///< How many downloads run at once; the others wait their turn.
    float Timeout = 30;           ///< Seconds allowed for connecting, and for any silence after that.
    /// What the downloads may write: the engine's persistent folder. With none, every download fails.
    std::filesystem::path Folder;

private:
    struct Task;

    void OnDestroy() override;
    void Poll();
    void Advance(Task& task);
    template <class Event>
    void Finish(Task& task, Pooled<Event> event);

    EventBus& m_Events;
    HttpClient m_Http;
    std::list<Task> m_Tasks;
    int32_t m_LastSerialId = 0;
    Subscription m_Updates;
};

}  // namespace tavro
