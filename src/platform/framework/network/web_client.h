#pragma once

#include <any>
#include <list>
#include <memory>
#include <string>

#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"
#include "platform/framework/event_args.h"
#include "platform/framework/network/http_client.h"
#include "platform/framework/network/uri.h"

namespace tavro {

class Engine;
class EventBus;

struct WebRequestSucceededEvent : EventOf<WebRequestSucceededEvent> {
    int32_t SerialId = 0;
    std::string Uri;
    std::string ResponseBytes;
    std::any UserData;
};

struct WebRequestFailedEvent : EventOf<WebRequestFailedEvent> {
    int32_t SerialId = 0;
    std::string Uri;
    std::string ErrorMessage;
    std::any UserData;
};

/// Web requests over http and https. Each call answers a serial id; the outcome comes later, as one of the two queued
/// events, and is never logged.
class WebClient : public AppComponent {
public:
    WebClient(Engine& engine, EventBus& events);

    int32_t Get(std::string uri, std::any userData = {});
    int32_t PostForm(std::string uri, const WebForm& form, std::any userData = {});
    int32_t PostData(std::string uri, std::string bytes, std::any userData = {});

    int32_t TotalAgentCount = 8;  ///< How many requests run at once; the others wait their turn.
    float Timeout = 30;           ///< Seconds allowed for connecting, and for any silence after that.

private:
    struct Task {
        int32_t SerialId;
        HttpRequest Request;
        std::any UserData;
        std::unique_ptr<HttpTransfer> Transfer{};  ///< Null while it waits.
    };

    void OnDestroy() override { m_Tasks.clear(); }
    int32_t Enqueue(HttpRequest request, std::any userData);
    void Poll();
    void Report(Task& task);

    EventBus& m_Events;
    HttpClient m_Http;
    std::list<Task> m_Tasks;
    int32_t m_LastSerialId = 0;
    Subscription m_Updates;
};

}  // namespace tavro
