/*
 * Runs HTTP requests through libcurl's multi interface, so that many go on at once on the thread
 * that calls Poll. Start builds a transfer, which sets up its own easy handle and joins the
 * client's multi handle. Poll then moves every joined transfer on: curl passes body bytes to
 * OnData meanwhile, and each completed result goes to Finish, which fills the fields that the
 * owner looks at. A transfer makes no progress between polls.
 */
#include "platform/framework/network/http_client.h"

#include <curl/curl.h>

#include <cmath>

#include "core/error.h"
#include "core/text.h"

namespace tavro {
namespace {

constexpr long MaxRedirects = 8;
constexpr long ReceiveBufferSize = 256 * 1024;

}  // namespace

struct HttpTransfer::Handles {
    // Shared with the client, so that a transfer that outlives it can still be removed from a
    // living multi handle.
    std::shared_ptr<void> Multi;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    char ErrorDetail[CURL_ERROR_SIZE] = {};
};

HttpTransfer::HttpTransfer(HttpRequest request, std::shared_ptr<void> multi)
    : m_Request(std::move(request)), m_Handles(std::make_unique<Handles>()) {
    m_Handles->Multi = std::move(multi);
    m_Handles->Easy = curl_easy_init();
    if (!m_Handles->Easy) throw IoError("cannot start a web request");
    Configure();
    curl_multi_add_handle(m_Handles->Multi.get(), m_Handles->Easy);
}

HttpTransfer::~HttpTransfer() {
    // The easy handle must leave the multi handle before it is cleaned up. The header list goes
    // last, because curl keeps only a pointer to it.
    curl_multi_remove_handle(m_Handles->Multi.get(), m_Handles->Easy);
    curl_easy_cleanup(m_Handles->Easy);
    curl_slist_free_all(m_Handles->Headers);
}

void HttpTransfer::Configure() {
    CURL* const easy = m_Handles->Easy;
    // Poll gets this pointer back from curl to find the transfer, so the object must keep its
    // address; Start puts it on the heap.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_Handles->ErrorDetail);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, ReceiveBufferSize);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);

    curl_easy_setopt(easy, CURLOPT_URL, m_Request.Uri.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");  // Holds for redirects too.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);

    // Curl takes whole seconds here. Rounding up turns 0.5 into 1; cut to 0, it would select
    // curl's default for connecting and switch the silence limit off.
    const auto timeout = static_cast<long>(std::ceil(m_Request.Timeout));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeout);

    if (!m_Request.PostData) return;
    m_Handles->Headers = curl_slist_append(nullptr, ("Content-Type: " + m_Request.ContentType).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_Handles->Headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_Request.PostData->size()));
    // Curl does not copy the body, so it must stay unchanged in m_Request until the transfer ends.
    // Setting it also makes the request a POST.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_Request.PostData->data());
}

size_t HttpTransfer::OnData(char* data, size_t size, size_t count, void* transfer) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    const size_t length = size * count;
    self.ReceivedLength += static_cast<int64_t>(length);
    // With a limit of 100, a total of exactly 100 passes. A piece that brings it to 101 is counted
    // but not appended, and the count tells Finish why curl stopped.
    if (self.ReceivedLength > self.m_Request.MaxResponseLength) return 0;  // Aborts the transfer.
    self.Body.append(data, length);
    return length;
}

void HttpTransfer::Finish(int resultCode) {
    const auto result = static_cast<CURLcode>(resultCode);
    long status = 0;
    curl_easy_getinfo(m_Handles->Easy, CURLINFO_RESPONSE_CODE, &status);

    IsDone = true;
    const bool isOversized = ReceivedLength > m_Request.MaxResponseLength;
    // Curl reports an oversized body merely as a write error, so that case is left to the branches
    // below. There the status comes first: an oversized 404 page is reported as HTTP status 404.
    if (result != CURLE_OK && !isOversized) {
        Error = m_Handles->ErrorDetail[0] != '\0' ? m_Handles->ErrorDetail : curl_easy_strerror(result);
    } else if (status / 100 != 2) {
        Error = Format("HTTP status {0}", status);
    } else if (isOversized) {
        Error = Format("the response is longer than {0} bytes", m_Request.MaxResponseLength);
    }
}

HttpClient::HttpClient() {
    // The global start runs once, for the first client, and later clients see the same result.
    static const CURLcode startResult = curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* const multi = startResult == CURLE_OK ? curl_multi_init() : nullptr;
    if (!multi) throw IoError("cannot start the HTTP client");
    m_Multi.reset(multi, curl_multi_cleanup);
}

std::unique_ptr<HttpTransfer> HttpClient::Start(HttpRequest request) {
    return std::unique_ptr<HttpTransfer>(new HttpTransfer(std::move(request), m_Multi));
}

void HttpClient::Poll() {
    int running = 0;
    curl_multi_perform(m_Multi.get(), &running);

    int unread = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_Multi.get(), &unread)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        static_cast<HttpTransfer*>(transfer)->Finish(message->data.result);
    }
}

}  // namespace tavro
