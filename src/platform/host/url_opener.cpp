#include "platform/host/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>
#include <thread>

#include "core/log.h"
#include "platform/framework/network/uri.h"

namespace tavro {

bool OpenInBrowser(const std::string& url, const std::string& opener) {
    // Addresses come from servers, and the opener would just as readily run a local file or take an option.
    if (!IsWebUri(url)) {
        Log::Warning("refused to open '{0}': not a web address", url);
        return false;
    }

    char* const arguments[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ)) {
        Log::Warning("cannot run '{0}': {1}", opener, std::generic_category().message(error));
        return false;
    }
    // The opener may live as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace tavro
