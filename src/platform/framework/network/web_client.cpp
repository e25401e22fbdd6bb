/*
 * Keeps web requests in one list, in the order they were asked for, and moves them along once per
 * loads phase. The public calls only append a task and return its id. Each poll starts the tasks
 * that fall within the limit, drives the transfers, then turns the finished ones into events and
 * drops them.
 */
#include "platform/framework/network/web_client.h"

#include <algorithm>
#include <ranges>

#include "platform/engine/engine.h"
#include "platform/framework/event_bus.h"

namespace tavro {

WebClient::WebClient(Engine& engine, EventBus& events)
    : m_Events(events), m_Updates(engine.On(FramePhase::Loads, [this] { Poll(); })) {}

int32_t WebClient::Get(std::string uri, std::any userData) {
    return Enqueue({.Uri = std::move(uri)}, std::move(userData));
}

int32_t WebClient::PostForm(std::string uri, const WebForm& form, std::any userData) {
    return Enqueue(
        {.Uri = std::move(uri), .PostData = form.Encode(), .ContentType = "application/x-www-form-urlencoded"},
        std::move(userData));
}

int32_t WebClient::PostData(std::string uri, std::string bytes, std::any userData) {
    return Enqueue({.Uri = std::move(uri), .PostData = std::move(bytes), .ContentType = "application/octet-stream"},
                   std::move(userData));
}

int32_t WebClient::Enqueue(HttpRequest request, std::any userData) {
    // The timeout is copied here, so a later change of `Timeout` affects only requests made after
    // it.
    request.Timeout = Timeout;
    m_Tasks.push_back({.SerialId = ++m_LastSerialId, .Request = std::move(request), .UserData = std::move(userData)});
    return m_LastSerialId;
}

void WebClient::Poll() {
    if (m_Tasks.empty()) return;
    // Started tasks sit at the front, since new ones are appended and removal keeps the order.
    // With a limit of 8, the ninth task moves into the window once one before it is removed, and
    // starts at the next poll. A limit of 0 or less starts nothing, but running transfers go on.
    for (Task& task : m_Tasks | std::views::take(std::max(TotalAgentCount, 0))) {
        if (!task.Transfer) task.Transfer = m_Http.Start(task.Request);
    }
    m_Http.Poll();

    const auto isDone = [](const Task& task) { return task.Transfer && task.Transfer->IsDone; };
    for (Task& task : m_Tasks | std::views::filter(isDone)) Report(task);
    // `Report` has moved the body and user data out, so a reported task must go before the next
    // poll could report it again.
    m_Tasks.remove_if(isDone);
}

void WebClient::Report(Task& task) {
    const auto fire = [&](auto event) {
        event->SerialId = task.SerialId;
        event->Uri = task.Request.Uri;
        event->UserData = std::move(task.UserData);
        m_Events.Fire(this, std::move(event));
    };
    if (task.Transfer->Error.empty()) {
        auto event = WebRequestSucceededEvent::Acquire();
        event->ResponseBytes = std::move(task.Transfer->Body);
        fire(std::move(event));
    } else {
        auto event = WebRequestFailedEvent::Acquire();
        event->ErrorMessage = task.Transfer->Error;
        fire(std::move(event));
    }
}

}  // namespace tavro
