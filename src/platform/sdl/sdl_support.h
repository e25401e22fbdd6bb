#pragma once

#include <SDL.h>

#include <memory>
#include <string_view>

#include "core/error.h"

namespace tavro {

template <auto Free>
struct SdlDeleter {
    void operator()(auto* owned) const { Free(owned); }
};

/// Owns something that one of SDL's functions frees.
template <class T, auto Free>
using SdlOwner = std::unique_ptr<T, SdlDeleter<Free>>;

using SdlSurface = SdlOwner<SDL_Surface, SDL_FreeSurface>;
using SdlStream = SdlOwner<SDL_RWops, SDL_RWclose>;

/// Raises an error with SDL's reason unless `result` is true or not null. `what` completes "Cannot ...".
template <class ErrorType = Error, class Result>
Result CheckSdl(Result result, std::string_view what) {
    if (!result) throw ErrorType("Cannot {0}: {1}", what, SDL_GetError());
    return result;
}

/// Raises a DataError when there are no bytes.
inline SdlStream StreamOf(std::string_view bytes) {
    if (bytes.empty()) throw DataError("The file is empty.");
    return SdlStream(CheckSdl(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "read the file"));
}

}  // namespace tavro
