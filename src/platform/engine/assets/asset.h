#pragma once

#include <string>
#include <utility>

namespace tavro {

/// Something made from a file of the content. It is shared, and unloaded when its last holder lets go.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    std::string Name;  ///< Its path in the content; empty if the program made it.
};

/// A file that the engine has no use for itself: a table, a script, a UI package.
class BytesAsset : public Asset {
public:
    explicit BytesAsset(std::string bytes) : Bytes(std::move(bytes)) {}

    const std::string Bytes;
};

/// A backend's own form of a texture or a sound.
class BackendData {
public:
    virtual ~BackendData() = default;
};

}  // namespace tavro
