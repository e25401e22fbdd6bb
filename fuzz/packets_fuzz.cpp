// Feeds the receiving side of a channel arbitrary bytes in arbitrary pieces. Whatever the pieces, it must find the
// same packets as when it gets the bytes whole.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

#include "app/game_entry.h"
#include "app/network/network_channel_helper.h"
#include "app/network/packet_base.h"
#include "core/log.h"
#include "hotupdate/game_bridge_component.h"
#include "platform/framework/network/packet_reader.h"

using namespace tavro;

namespace {

struct Outcome {
    bool operator==(const Outcome&) const = default;

    std::vector<std::pair<uint16_t, int32_t>> IdsAndSequences;
    bool HasLostFraming = false;
};

/// The pieces take their sizes from `sizes` in turn, each one more than its byte; with none, there is one piece.
Outcome Receive(std::string_view stream, const std::vector<uint8_t>& sizes) {
    NetworkChannelHelper codec;
    PacketReader reader(codec);
    Outcome outcome;
    try {
        for (size_t turn = 0; !stream.empty(); ++turn) {
            const std::string_view piece = sizes.empty() ? stream : stream.substr(0, 1 + sizes[turn % sizes.size()]);
            stream.remove_prefix(piece.size());
            reader.Append(piece);
            while (const Pooled<Packet> packet = reader.Next()) {
                const auto& received = static_cast<const PacketBase&>(*packet);
                outcome.IdsAndSequences.emplace_back(received.MessageId, received.Sequence);
            }
        }
    } catch (const DataError&) {
        outcome.HasLostFraming = true;
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static GameBridgeComponent bridgeWithoutScript;
    GameEntry::GameBridge = &bridgeWithoutScript;
    Log::SetSink({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::vector<uint8_t> sizes = input.ConsumeBytes<uint8_t>(4);
    const std::string stream = input.ConsumeRemainingBytesAsString();
    if (Receive(stream, sizes) != Receive(stream, {})) std::abort();
    return 0;
}
