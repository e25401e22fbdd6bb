#include <gmock/gmock.h>

#include <thread>

#include "app/network/packet_header.h"
#include "app/server/server_config_info.h"
#include "app/server/server_data_component.h"
#include "core/checked.h"
#include "fight/framework/records/fight_limits.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/network/channel_manager.h"
#include "platform/framework/network/tcp_channel.h"
#include "platform/framework/setting_store.h"
#include "presentation/fight_events.h"
#include "support/client/app_run.h"
#include "support/client/tcp_peer.h"
#include "support/heap_use.h"

namespace tavro {
namespace {

using testing::HasSubstr;

// The sample's messages between a client and its sync server, as the relay sends them.
constexpr uint16_t Joined = 19201;
constexpr uint16_t Start = 19202;
constexpr uint16_t FrameId = 19203;
constexpr uint16_t MissedFrames = 19204;

std::string Packet(uint16_t messageId, std::string_view body) {
    PacketHeader header;
    header.BodyLength = Count(body);
    header.PacketHeaderLength = PacketHeader::Size;
    header.ServiceType = ServiceType::Sync;
    header.MessageId = messageId;
    std::string packet;
    header.AppendTo(packet);
    return packet.append(body);
}

std::string Varint(uint64_t value) {
    std::string bytes;
    for (; value >= 0x80; value >>= 7) bytes += static_cast<char>(value | 0x80);
    return bytes += static_cast<char>(value);
}

/// Field 2 of a frame, an input, given as it would be were it empty.
std::string FrameBody(int32_t tick, int inputs) {
    std::string body = "\x08" + Varint(static_cast<uint32_t>(tick));
    for (int input = 0; input < inputs; ++input) body += std::string("\x12\x00", 2);
    return body;
}

std::string MissedFramesBody(int frames, int inputsEach) {
    std::string body;
    for (int tick = 0; tick < frames; ++tick) {
        const std::string frame = FrameBody(tick, inputsEach);
        body += "\x0A" + Varint(frame.size()) + frame;
    }
    return body;
}

/// The sample client, in a multiplayer fight against a sync server that the test plays, on the loopback interface.
struct HostileServer : testing::Test, AppRun {
    HostileServer() {
        UseSampleContent();
        Assemble();
        App->Framework.Get<SettingStore>().SetString("Launch.Fight", "coop");
        App->Start();
        // The client takes the sync server's address from the configuration, which names the development relay.
        EXPECT_TRUE(RunUntil([] { return GameEntry::ServerData->ServerConfigInfo != nullptr; }));
        GameEntry::ServerData->ServerConfigInfo->data->servers_url = Format("tcp://127.0.0.1:{0}", Peer.Port());
    }

    std::shared_ptr<TcpChannel> Channel() const { return GameEntry::Network->GetChannel("Sync"); }

    /// Takes the client's next connection.
    void Connect() {
        ASSERT_TRUE(RunUntil([&] { return Channel() && Channel()->IsConnected(); }, 0.05f));
        Peer.Accept();
    }

    /// Takes the client's next connection and seats it in a fight that has begun.
    void Seat() {
        Connect();
        Peer.Send(Packet(Joined, ""));
        ASSERT_TRUE(RunUntil([&] { return Peer.Received().size() > 2 * PacketHeader::Size; }, 0.05f));
        Peer.Send(Packet(Start, ""));
        RunFrames(2);
    }

    /// Sends from a thread of its own, so that the client can read meanwhile; a closed connection ends it.
    void SendInTheBackground(std::string bytes, int times) {
        Sender = std::jthread([this, bytes = std::move(bytes), times] {
            try {
                for (int time = 0; time < times; ++time) Peer.Send(bytes);
            } catch (const IoError&) {
            }
        });
    }

    /// In short frames: the client's clock times a packet that arrives in part, while a thread of the test sends it at
    /// the machine's own pace.
    bool RunUntilClosed() {
        return RunUntil([&] { return !Channel()->IsConnected(); }, 0.001f);
    }

    /// The seconds of the client's clock until it connects again, to a tenth.
    float SecondsUntilTheNextConnection() {
        constexpr float frame = 0.1f;
        int frames = 0;
        EXPECT_TRUE(RunUntil(
            [&] {
                ++frames;
                return Channel()->IsConnected();
            },
            frame));
        Peer.Accept();
        return static_cast<float>(frames - 1) * frame;
    }

    TcpPeer Peer;
    std::jthread Sender;
};

TEST_F(HostileServer, PacketsOfZerosEndTheConnectionAndLeaveNothingBehind) {
    const std::string packet = Packet(FrameId, std::string(PacketReader::DefaultMaxPacketLength, '\0'));
    const auto sendOnNextConnection = [&] {
        Connect();
        SendInTheBackground(packet, 1);
        ASSERT_TRUE(RunUntilClosed());
        Sender.join();
    };
    sendOnNextConnection();
    const int64_t afterOne = HeapBytesInUse();
    for (int connection = 0; connection < 8; ++connection) sendOnNextConnection();

    // Each is lent to the script, whose collector counts only what the script allocates: while the client waits for a
    // seat, that is next to nothing.
    EXPECT_LT(HeapBytesInUse() - afterOne, PacketReader::DefaultMaxPacketLength);
    EXPECT_THAT(Logs.Messages(LogLevel::Info),
                testing::Contains(HasSubstr("error code is 'DeserializeError'")).Times(9));
    EXPECT_THAT(Logs.Messages(LogLevel::Warning),
                testing::ElementsAre(testing::AllOf(HasSubstr("the number 0"), testing::Not(HasSubstr("\n")))));
}

TEST_F(HostileServer, IsCalledOnLaterEachTimeUntilAFightRunsAndToldOfEachFaultOnce) {
    const std::string brokenHeader(PacketHeader::Size, '\0');
    Connect();
    std::vector<float> waits;
    for (int connection = 0; connection < 4; ++connection) {
        Peer.Send(brokenHeader);
        ASSERT_TRUE(RunUntilClosed());
        waits.push_back(SecondsUntilTheNextConnection());
    }
    // One that seats it in a fight that runs.
    Peer.Send(Packet(Joined, ""));
    ASSERT_TRUE(RunUntil([&] { return Peer.Received().size() > 2 * PacketHeader::Size; }, 0.05f));
    Peer.Send(Packet(Start, ""));
    RunFrames(2);
    Peer.Disconnect();
    ASSERT_TRUE(RunUntilClosed());
    waits.push_back(SecondsUntilTheNextConnection());

    using testing::FloatNear;
    EXPECT_THAT(waits, testing::ElementsAre(FloatNear(1, 0.15f), FloatNear(2, 0.15f), FloatNear(4, 0.15f),
                                            FloatNear(8, 0.15f), FloatNear(1, 0.15f)));
    EXPECT_THAT(Logs.Messages(LogLevel::Warning),
                testing::ElementsAre("Network channel 'Sync' closed, as its server broke the protocol (told once for "
                                     "each fault): Packet header is invalid."));
}

TEST_F(HostileServer, AFrameBeyondTheLastTickOfAFightClosesTheChannel) {
    Seat();
    SendInTheBackground(Packet(FrameId, FrameBody(FightLimits::Ticks.Most + 1, 0)), 100'000);
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_THAT(Errors(), testing::Contains(HasSubstr("lies outside a fight")));
}

TEST_F(HostileServer, FramesOfMoreInputsThanTheFightHasPlayersAreRefusedAsTheyAreRead) {
    const int64_t before = HeapBytesInUse();
    Seat();
    SendInTheBackground(Packet(MissedFrames, MissedFramesBody(10'000, 256)), 4);
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_THAT(Logs.Messages(LogLevel::Info), testing::Contains(HasSubstr("more than 2 Inputs in a message")));
    EXPECT_LT(HeapBytesInUse() - before, 64 << 20);
}

// The script reads a message of missed frames with the one table's limit of a fight's frames.
TEST_F(HostileServer, AMessageOfMissedFramesHoldsNoMoreFramesThanAFightHas) {
    Seat();
    Peer.Send(Packet(MissedFrames, MissedFramesBody(FightLimits::Frames.Most, 0)));
    RunFrames(2);
    EXPECT_TRUE(Channel()->IsConnected());
    Peer.Send(Packet(MissedFrames, MissedFramesBody(FightLimits::Frames.Most + 1, 0)));
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_THAT(Logs.Messages(LogLevel::Info),
                testing::Contains(HasSubstr(Format("more than {0} Frames in a message", FightLimits::Frames.Most))));
}

}  // namespace
}  // namespace tavro
