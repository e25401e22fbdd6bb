#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace tavro {

struct HttpRequest {
    std::string Uri{};                      ///< http or https.
    std::optional<std::string> PostData{};  ///< Absent for a GET.
    std::string ContentType{};              ///< Of `PostData`.
    float Timeout = 30;                     ///< Seconds allowed for connecting, and for any silence after that.
    int64_t MaxResponseLength = std::numeric_limits<int64_t>::max();
};

/// One request under way. Its owner looks at it after each `HttpClient::Poll`; destroying it cancels the request.
class HttpTransfer {
public:
    ~HttpTransfer();

    bool IsDone = false;
    std::string Error;           ///< Empty unless it failed. Any status outside 2xx is a failure.
    std::string Body;            ///< What has arrived; the owner may drain it as it grows.
    int64_t ReceivedLength = 0;  ///< Of the whole body so far, drained or not.

private:
    friend class HttpClient;
    struct Handles;

    HttpTransfer(HttpRequest request, std::shared_ptr<void> multi);
    void Configure();
    void Finish(int resultCode);
    static size_t OnData(char* data, size_t size, size_t count, void* transfer);

    HttpRequest m_Request;
    std::unique_ptr<Handles> m_Handles;
};

/// Runs HTTP transfers side by side without blocking. Certificates are verified.
class HttpClient {
public:
    HttpClient();

    /// Never fails by itself: even a bad address shows only after a `Poll`.
    std::unique_ptr<HttpTransfer> Start(HttpRequest request);
    void Poll();

private:
    std::shared_ptr<void> m_Multi;
};

}  // namespace tavro
