#include "devserver/dev_server.h"

#include "core/error.h"
#include "devserver/loopback_http.h"
#include "devserver/open_files.h"
#include "devserver/relay_loop.h"

namespace tavro {
namespace {

constexpr const char* ContentType = "application/octet-stream";

/// What is kept free of HTTP connections, beyond what is open when they are counted, before the HTTP side opens any:
/// the relay's room with those on trial and the newcomer that it takes in or turns away, a republish, which holds a
/// folder for each level of the walk that it is in and the file that it reads, and the HTTP side's own listening
/// socket, its wake, and the connection that it has just accepted and holds until it has room.
constexpr size_t ReservedDescriptors = RelayLoop::MostOpen + 1 + 32 + 3;

/// The HTTP side's bounds, lowered where the limit on open files would not hold them beside the rest.
HttpLimits FitHttpLimits() {
    const HttpLimits limits;
    const size_t free = FreeDescriptors();
    // Fewer than this would have a request turned away while a few clients wait.
    const size_t fewest = ReservedDescriptors + 3 * limits.WorkerCount;
    if (free < fewest) {
        throw IoError(
            "the limit on open files leaves room for {0} more, and the server needs {1}: raise it (ulimit -n)", free,
            fewest);
    }
    return limits.Within(free - ReservedDescriptors);
}

}  // namespace

DevServer::DevServer(DevServerOptions options)
    : m_Options(std::move(options)),
      m_Http(
          std::make_unique<LoopbackHttp>(m_Options.Port, std::bind_front(&DevServer::Answer, this), FitHttpLimits())) {
    Publish();
}

DevServer::~DevServer() = default;

const std::string& DevServer::Uri() const { return m_Http->Uri(); }

void DevServer::Publish() {
    auto site = std::make_shared<const DevSite>(DevSite::Make(Uri(), m_Relay.Uri(), m_Options.ContentFolder, m_Key));
    const std::scoped_lock lock(m_Mutex);
    m_Site = std::move(site);
}

void DevServer::Answer(const httplib::Request& request, httplib::Response& response) {
    const std::string path = request.path.starts_with('/') ? request.path.substr(1) : request.path;
    std::unique_lock lock(m_Mutex);
    if (path == DevSite::ErrorReportPath) {
        if (m_Options.OnErrorReport) m_Options.OnErrorReport(request.params);
        return;
    }
    std::shared_ptr<const DevSite> site = m_Site;
    lock.unlock();

    const auto page = site->Pages.find(path);
    if (page == site->Pages.end()) {
        response.status = 404;
        return;
    }
    const std::string& bytes = page->second;
    // The library takes a provider of nothing for one that gives no length, and would wait on it for good.
    if (bytes.empty()) return response.set_content(bytes, ContentType);
    // Sent straight from the site, which the provider keeps for as long as the answer lasts, rather than from a copy.
    response.set_content_provider(
        bytes.size(), ContentType,
        [site = std::move(site), &bytes](size_t offset, size_t length, httplib::DataSink& sink) {
            return sink.write(bytes.data() + offset, length);
        });
}

}  // namespace tavro
