#pragma once

#include "app/server/request_callbacks.h"
#include "platform/framework/network/web_client.h"

namespace tavro {

/// Web requests with a pair of callbacks. Other subscribers of the web client's events see the outcome as well.
class WebRequestHandler {
public:
    using Callbacks = RequestCallbacks<WebRequestSucceededEvent, WebRequestFailedEvent>;
    using WebRequestCallback = Callbacks::Pair;

    /// The body of a POST that is no form.
    struct PostData {
        std::string Bytes;
    };
    /// What the events of a GET are to carry.
    struct UserData {
        std::any Value;
    };

    WebRequestHandler(WebClient& request, EventBus& events) : m_Request(request), m_Callbacks(events) {}

    void AddWebRequest(std::string uri, WebRequestCallback callback = {});
    void AddWebRequest(std::string uri, UserData userData, WebRequestCallback callback = {});
    void AddWebRequest(std::string uri, const WebForm& form, WebRequestCallback callback = {});
    void AddWebRequest(std::string uri, PostData postData, WebRequestCallback callback = {});

    int32_t TotalAgentCount() const { return m_Request.TotalAgentCount; }

private:
    WebClient& m_Request;
    Callbacks m_Callbacks;
};

}  // namespace tavro
