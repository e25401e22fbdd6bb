#pragma once

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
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
    if (!result) throw ErrorType("cannot {0}: {1}", what, SDL_GetError());
    return result;
}

/// Keeps stderr off the terminal while it lives, for the libraries that SDL tries as it looks for a display or a sound
/// card. Finding none, they print a screenful there, of which the one line that we write says all that matters.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_Kept >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
        std::fflush(stderr);
        if (m_Kept < 0) return;
        dup2(m_Kept, STDERR_FILENO);
        close(m_Kept);
    }

private:
    const int m_Kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
};

/// Raises a DataError when there are no bytes.
inline SdlStream StreamOf(std::string_view bytes) {
    if (bytes.empty()) throw DataError("the file is empty");
    return SdlStream(CheckSdl(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "read the file"));
}

}  // namespace tavro
