// Reads arbitrary bytes as the check's configuration file, both as they are and compressed, since no mutation gets
// past gzip's checksum. What is accepted must survive being written and read again.

#include <cstdlib>

#include "core/error.h"
#include "core/gzip.h"
#include "core/log.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/pure/pure_services.h"

using namespace tavro;

namespace {

std::shared_ptr<FightServerConfig> TryLoad(std::string_view file) {
    try {
        const auto config = UnpackServerConfig(file);
        PureConfig(config).Rows();
        return config;
    } catch (const Error&) {
        return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetSink({});
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TryLoad(input);
    if (const auto config = TryLoad(Gzip(input))) {
        const std::string packed = PackServerConfig(*config);
        if (PackServerConfig(*UnpackServerConfig(packed)) != packed) std::abort();
    }
    return 0;
}
