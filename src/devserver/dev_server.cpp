#include "devserver/dev_server.h"

#include "core/error.h"
#include "devserver/loopback_http.h"
#include "devserver/open_files.h"
#include "devserver/relay_loop.h"

namespace tavro {
namespace {

/// What is kept free of HTTP connections, beyond what is open when the HTTP side starts: the relay's room and the
/// newcomer that it takes in or turns away, a republish, which holds a folder for each level of the walk that it is in
/// and the file that it reads, and the HTTP side's own wake and the connection that it has just accepted.
constexpr size_t ReservedDescriptors = RelayLoop::MostConnections + 1 + 32 + 2;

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
    DevSite site = DevSite::Make(Uri(), m_Relay.Uri(), m_Options.ContentFolder, m_Key);
    const std::scoped_lock lock(m_Mutex);
    m_Site = std::move(site);
}

void DevServer::Answer(const httplib::Request& request, httplib::Response& response) {
    const std::scoped_lock lock(m_Mutex);
    const std::string path = request.path.starts_with('/') ? request.path.substr(1) : request.path;
    if (path == DevSite::ErrorReportPath) {
        if (m_Options.OnErrorReport) m_Options.OnErrorReport(request.params);
    } else if (const auto page = m_Site.Pages.find(path); page != m_Site.Pages.end()) {
        response.set_content(page->second, "application/octet-stream");
    } else {
        response.status = 404;
    }
}

}  // namespace tavro
