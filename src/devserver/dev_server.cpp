#include "devserver/dev_server.h"

#include "devserver/loopback_http.h"

namespace tavro {

DevServer::DevServer(DevServerOptions options)
    : m_Options(std::move(options)),
      m_Http(std::make_unique<LoopbackHttp>(m_Options.Port, std::bind_front(&DevServer::Answer, this))) {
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
