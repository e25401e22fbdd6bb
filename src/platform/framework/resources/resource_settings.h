#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavro {

enum class ResourceMode : int32_t {
    InPlace,                ///< For development: files are read where they lie, with nothing to initialise.
    Package,                ///< Only what shipped with the program.
    Updatable,              ///< Brought up to date from a server before use.
    UpdatableWhilePlaying,  ///< The same, but a file that is still missing is fetched when it is first loaded.
};

struct ResourceSettings {
    ResourceMode Mode = ResourceMode::InPlace;
    std::filesystem::path PackageFolder{};  ///< The shipped files, each under its asset name. Never written.
    int32_t PackageVersion = 0;             ///< The resource version of those files.
    std::filesystem::path CacheFolder{};    ///< Where downloads are kept; the updatable modes need one.
    std::string PublicKey{};                ///< Ed25519, hexadecimal. With none, nothing downloaded is used.
    int32_t RetryCount = 3;                 ///< Further tries of a file whose download failed.
    float RetryDelay = 0.25f;               ///< Unscaled seconds.
};

}  // namespace tavro
