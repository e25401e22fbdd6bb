#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavro {

/// A real HTTP server on a free loopback port. It answers GET and POST with set replies, and 404 where there is none.
class HttpServer {
public:
    enum class Delivery { Whole, CutShort, Stalled };

    struct Reply {
        std::string Body{};
        HttpServer::Delivery Delivery = Delivery::Whole;  ///< The other two stop halfway through the body.
        std::string RedirectTo{};
    };
    struct Request {
        std::string Method;
        std::string Path;
        std::string ContentType;
        std::string Body;
    };

    HttpServer();
    ~HttpServer();

    /// Paths are written without the first "/".
    std::string Uri(const std::string& path = "") const;
    void Serve(const std::string& path, Reply reply);
    void ServeFiles(const std::map<std::string, std::string>& files);
    std::vector<Request> Requests() const;
    int CountRequests(const std::string& path) const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace tavro
