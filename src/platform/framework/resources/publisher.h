#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/framework/resources/signing.h"
#include "platform/framework/resources/version_list.h"

namespace tavro {

struct PublishOptions {
    /// With none, a positive number is derived from the content, so that it changes whenever a file does.
    std::optional<int32_t> Version{};
    /// With none, the milliseconds since 1970, so that each publication is newer than the one before.
    std::optional<int64_t> Serial{};
    /// The group of an asset name.
    std::function<std::string(const std::string& name)> GroupOf = [](const std::string&) { return "Base"; };
};

/// All that a resource server needs for one version.
struct PublishedResources {
    int32_t Version = 0;
    VersionListDigest ListDigest;
    std::map<std::string, std::string> Files;  ///< The bytes to serve, by their path below the update prefix.
};

/// Lists, compresses and signs every file below `folder`.
PublishedResources PublishResources(const std::filesystem::path& folder, const SigningKey& key,
                                    const PublishOptions& options = {});

}  // namespace tavro
