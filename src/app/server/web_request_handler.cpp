/*
 * Starts each kind of web request on the client and files its callbacks under the serial id that
 * the client returns.
 */
#include "app/server/web_request_handler.h"

namespace tavro {

void WebRequestHandler::AddWebRequest(std::string uri, WebRequestCallback callback) {
    // The id exists only once the request is started, so the pair is added afterwards; an outcome
    // raised before Add would find no callback.
    m_Callbacks.Add(m_Request.Get(std::move(uri)), std::move(callback));
}

void WebRequestHandler::AddWebRequest(std::string uri, UserData userData, WebRequestCallback callback) {
    m_Callbacks.Add(m_Request.Get(std::move(uri), std::move(userData.Value)), std::move(callback));
}

void WebRequestHandler::AddWebRequest(std::string uri, const WebForm& form, WebRequestCallback callback) {
    m_Callbacks.Add(m_Request.PostForm(std::move(uri), form), std::move(callback));
}

void WebRequestHandler::AddWebRequest(std::string uri, PostData postData, WebRequestCallback callback) {
    m_Callbacks.Add(m_Request.PostData(std::move(uri), std::move(postData.Bytes)), std::move(callback));
}

}  // namespace tavro
