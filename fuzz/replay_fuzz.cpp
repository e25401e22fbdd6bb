// Reads arbitrary bytes as the object graph of a replay. What is accepted must survive being written and read again.

#include <cstdlib>

#include "core/error.h"
#include "core/log.h"
#include "fight/framework/replay_file.h"

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetSink({});
    std::shared_ptr<GameReplay> replay;
    try {
        replay = DeserializeReplay({reinterpret_cast<const char*>(data), size});
    } catch (const Error&) {
        return 0;
    }
    const std::string graph = SerializeReplay(*replay);
    if (SerializeReplay(*DeserializeReplay(graph)) != graph) std::abort();
    return 0;
}
