// Reads arbitrary bytes as a configuration table, into a plain tree and into a script's classes. Either may refuse them
// with a DataError, and nothing else may go wrong.

#include "core/log.h"
#include "hotupdate/script_assembly.h"
#include "hotupdate/tables/deserialize_easy.h"
#include "platform/script/script_domain.h"

using namespace tavro;

namespace {

// The names are as short as can be, so that the fuzzer comes upon them.
constexpr std::string_view Classes = R"(
    local members = {
        [""] = "int", s = "string", b = "bool", d = "double", t = "DateTime", f = "LFloat", l = "long",
        a = "int[]", m = "string{}", n = "int[]{}", R = "RTable[]", O = "OTable",
    }
    return {
        ["TavroClient.Game.Table"] = {Members = members},
        ["TavroClient.Game.Table/RTable"] = {Members = members},
        ["TavroClient.Game.Table/OTable"] = {Members = members},
    }
)";

void ReadUnlessDamaged(const std::function<void()>& read) {
    try {
        read();
    } catch (const DataError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScriptDomain domain;
    static const ScriptAssembly assembly(domain, domain.Run(Classes));
    DeserializeEasy::SetHotAssembly(&assembly);
    Log::SetSink({});

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadUnlessDamaged([&] { DeserializeEasy::ToObject(bytes); });
    ReadUnlessDamaged([&] { DeserializeEasy::ReadBinary(bytes); });
    return 0;
}
