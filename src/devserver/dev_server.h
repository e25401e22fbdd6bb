#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "devserver/dev_site.h"
#include "devserver/sync_relay.h"
#include "platform/framework/resources/signing.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tavro {

class LoopbackHttp;

struct DevServerOptions {
    using Report = std::multimap<std::string, std::string>;

    std::filesystem::path ContentFolder{};
    uint16_t Port = 0;  ///< 0 takes any that is free.
    RelayOptions Relay{};
    /// Is given the fields of each error report: one at a time, but on a thread of the server.
    std::function<void(const Report&)> OnErrorReport{};
};

/// Stands in for the platform's servers, on this machine only and for as long as it lives: it answers the
/// configuration query, serves a content folder as signed resources, takes error reports, and relays a fight.
class DevServer {
public:
    explicit DevServer(DevServerOptions options);
    ~DevServer();

    /// The client's server address.
    const std::string& Uri() const;
    /// What the client checks the resources with. Each server makes a key of its own.
    const std::string& PublicKey() const { return m_Key.PublicKey; }

    /// Serves the content folder as it is now.
    void Publish();

private:
    void Answer(const httplib::Request& request, httplib::Response& response);

    const DevServerOptions m_Options;
    const SigningKey m_Key = SigningKey::Generate();
    const SyncRelay m_Relay{m_Options.Relay};
    std::mutex m_Mutex;
    /// Each answer holds the site that it is served from, so that a page is held once however many read it, and a
    /// republish leaves alone those still being sent.
    std::shared_ptr<const DevSite> m_Site;
    std::unique_ptr<LoopbackHttp> m_Http;  ///< Last, so that it stops before what it answers from goes.
};

}  // namespace tavro
