#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tavro {

struct SigningKey;

/// Everything that a client fetches from the platform's servers while it starts.
struct DevSite {
    // Paths are written without the first "/".
    static constexpr const char* ConfigPath = "service/domain";
    static constexpr const char* ErrorReportPath = "service/error";

    /// Publishes the content folder as it is now. `baseUri` is where the site will be served.
    static DevSite Make(const std::string& baseUri, const std::string& relayUri,
                        const std::filesystem::path& contentFolder, const SigningKey& key);

    std::map<std::string, std::string> Pages;  ///< The bytes to answer with, by path.
};

}  // namespace tavro
