/*
 * Answers HTTP requests from a table of replies and records each request, found or not. Server
 * callbacks and the public methods share `State`, whose mutex guards both the table and the
 * record.
 */
#include "support/client/http_server.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <optional>

#include "core/text.h"
#include "devserver/loopback_http.h"

namespace tavro {

struct HttpServer::State {
    void Answer(const httplib::Request& request, httplib::Response& response);
    void SendHalf(const Reply& reply, httplib::Response& response);

    std::promise<void> Stop;
    // A shared future lets any number of stalled replies wait for the one promise.
    std::shared_future<void> Stopping = Stop.get_future();
    std::mutex Mutex;
    std::map<std::string, Reply> Replies;
    std::vector<Request> Requests;
    std::optional<LoopbackHttp> Http;  ///< Last, so that it stops first.
};

void HttpServer::State::Answer(const httplib::Request& request, httplib::Response& response) {
    const std::scoped_lock lock(Mutex);
    // A request for "/a/b" is looked up and recorded as "a/b".
    const std::string path = request.path.substr(1);
    Requests.push_back({request.method, path, request.get_header_value("Content-Type"), request.body});

    const auto reply = Replies.find(path);
    if (reply == Replies.end()) {
        response.status = 404;
    } else if (!reply->second.RedirectTo.empty()) {
        response.set_redirect(reply->second.RedirectTo);
    } else if (reply->second.Delivery == Delivery::Whole) {
        response.set_content(reply->second.Body, "application/octet-stream");
    } else {
        SendHalf(reply->second, response);
    }
}

void HttpServer::State::SendHalf(const Reply& reply, httplib::Response& response) {
    response.set_content_provider(reply.Body.size(), "application/octet-stream",
                                  [reply, stopping = Stopping](size_t, size_t, httplib::DataSink& sink) {
                                      // For a body of 10 bytes the header promises 10 and 5 are
                                      // sent; returning false then makes httplib drop the
                                      // connection.
                                      sink.write(reply.Body.data(), reply.Body.size() / 2);
                                      if (reply.Delivery == Delivery::Stalled) stopping.wait();
                                      return false;
                                  });
}

HttpServer::HttpServer() : m_State(std::make_unique<State>()) {
    // The handler keeps a raw pointer to `State`, which stays valid because `State` owns the
    // server.
    m_State->Http.emplace(0, std::bind_front(&State::Answer, m_State.get()));
}

// Releases stalled replies before `m_State` is destroyed; they would otherwise keep waiting while
// the server stops.
HttpServer::~HttpServer() { m_State->Stop.set_value(); }

std::string HttpServer::Uri(const std::string& path) const { return Format("{0}/{1}", m_State->Http->Uri(), path); }

void HttpServer::Serve(const std::string& path, Reply reply) {
    const std::scoped_lock lock(m_State->Mutex);
    m_State->Replies.insert_or_assign(path, std::move(reply));
}

void HttpServer::ServeFiles(const std::map<std::string, std::string>& files) {
    for (const auto& [path, bytes] : files) Serve(path, {.Body = bytes});
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
    const std::scoped_lock lock(m_State->Mutex);
    return m_State->Requests;
}

// Counts exact path matches whatever the method, on a copy taken under the lock.
int HttpServer::CountRequests(const std::string& path) const {
    return static_cast<int>(std::ranges::count(Requests(), path, &Request::Path));
}

}  // namespace tavro
