/*
 * Builds in memory every page that a client fetches at startup, keyed by path: the configuration,
 * which carries the addresses, and the published resources with their version file.
 */
#include "devserver/dev_site.h"

#include "app/server/server_config_info.h"
#include "app/startup/version_info.h"
#include "core/json.h"
#include "platform/framework/network/uri.h"
#include "platform/framework/resources/publisher.h"

namespace tavro {
namespace {

constexpr const char* ResourceRoot = "res";
constexpr const char* PlatformFolder = "android_zh";

// The error address uses the same constant that requests are matched against, so the two cannot
// drift apart. Version 7 gives the `res_dir` "dev_7".
ServerConfigInfo MakeConfig(const std::string& baseUri, const std::string& relayUri, int32_t resourceVersion) {
    const ServerConfigData data{
        .platform = "development",
        .channel = "desktop",
        .timezone = "UTC",
        .environment = 1,  // Anything but the review, which would be silent.
        .error_url = JoinUri(baseUri, DevSite::ErrorReportPath),
        .servers_url = relayUri,
        .min_ver = "0.0.0",
        .res_dir = Format("dev_{0}", resourceVersion),
        .res_url = {JoinUri(baseUri, ResourceRoot)},
    };

    return {.status = true, .data = data};
}

// Length and hash values come from the same publish result as the files, so they must not be mixed
// with another's.
VersionInfo MakeVersionFile(const PublishedResources& resources) {
    return {.InternalResourceVersion = resources.Version,
            .VersionListLength = resources.ListDigest.Length,
            .VersionListHashCode = resources.ListDigest.HashCode,
            .VersionListZipLength = resources.ListDigest.ZipLength,
            .VersionListZipHashCode = resources.ListDigest.ZipHashCode};
}

}  // namespace

DevSite DevSite::Make(const std::string& baseUri, const std::string& relayUri,
                      const std::filesystem::path& contentFolder, const SigningKey& key) {
    PublishedResources resources = PublishResources(contentFolder, key);
    // Added before the loop below, so that it gets the same prefix: version 7 is served at
    // "res/android_zh/version.7.json".
    resources.Files[Format("version.{0}.json", resources.Version)] = ToJson(MakeVersionFile(resources));

    DevSite site;
    site.Pages[ConfigPath] = ToJson(MakeConfig(baseUri, relayUri, resources.Version));
    for (auto& [path, bytes] : resources.Files) {
        // Moves the bytes out, leaving `resources.Files` with nothing to reuse.
        site.Pages[Format("{0}/{1}/{2}", ResourceRoot, PlatformFolder, path)] = std::move(bytes);
    }
    return site;
}

}  // namespace tavro
