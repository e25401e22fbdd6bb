/*
 * Plays the server at the other end of a local TCP connection and compares bytes and packets. Send
 * puts a packet through the channel, and the peer keeps the bytes that come out. Incoming builds
 * the bytes of the other direction, which pass through the channel and the script's
 * DeserializeMessage and end as lines in Received. The fixture subscribes once the client is up,
 * and Connect has to come before any traffic.
 */
#include <thread>

#include "app/network/network_channel_helper.h"
#include "app/network/packet_base.h"
#include "app/network/protobuf_utility.h"
#include "app/server/server_data_component.h"
#include "app/shell_fixture.h"
#include "app/utility/byte_utility.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/network/channel_manager.h"
#include "platform/framework/network/tcp_channel.h"
#include "presentation/fight_events.h"
#include "support/client/tcp_peer.h"

namespace tavro {
namespace {

/// A message whose encoding is whatever it is given.
struct RawMessage : IMessage {
    void MergeFrom(std::string_view bytes) override { Bytes += bytes; }
    void WriteTo(std::string& output) const override { output += Bytes; }
    int32_t CalculateSize() const override { return static_cast<int32_t>(Bytes.size()); }

    std::string Bytes;
};

/// Spaces are for the reader.
std::string FromHex(std::string_view spaced) {
    const std::string digits = ReplaceAll(spaced, " ", "");
    std::string bytes;
    for (size_t at = 0; at < digits.size(); at += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(at, 2), {}, 16));
    return bytes;
}

// The fixed header takes 22 bytes: total 4, header length 1, a zero byte, service 2, two numbers
// of 4 each, id 2 and sequence 4. Total and HeaderLength can be set to disagree with the body:
// HeaderLength 26 with "skipbody" still gives a total of 30, but "skip" then counts as header and
// "body" is left.
struct Incoming {
    std::string Bytes() const {
        return FromHex(Format("{0:08X} {1:02X} 00 {2:04X} 00000001 00000002 {3:04X} 00000000",
                              Total.value_or(22 + Body.size()), HeaderLength, Service, Id)) +
               Body;
    }

    int Id = 1;
    std::string Body{};
    int HeaderLength = 22;
    int Service = 3;
    std::optional<uint32_t> Total{};
};

struct Packets : ShellTest {
    Packets() {
        // The script hands each body back as one string and returns nil for id 404, which is noted
        // as "unknown". It is written before the launch that loads it.
        WriteScript(RecordingScript + std::string(R"(
            function Bridge.DeserializeMessage(id, stream)
                if id == 404 then return nil end
                local body = stream:ReadToEnd()
                local message = {}
                function message:WriteTo(output) output:WriteString(body) end
                return message
            end)"));
        LaunchToScript();
        Listening = GameEntry::Event->Subscribe<HandlePacketEventArgs>([this](const HandlePacketEventArgs& event) {
            // The script's message writes the length of its body first.
            const std::string body = event.Message ? ProtobufUtility::ToBytes(*event.Message).substr(1) : "unknown";
            Received.push_back(Format("{0} {1} #{2} {3}", event.Channel, event.MessageId, event.Sequence, body));
        });
    }

    // A failed ASSERT leaves only this method, not the test. The peer can accept afterwards, as a
    // listening socket completes connections by itself.
    void Connect(const char* name = NetworkChannel::Logic) {
        Channel = GameEntry::Network->CreateChannel(name, std::make_shared<NetworkChannelHelper>());
        Channel->Connect("127.0.0.1", Peer.Port());
        ASSERT_TRUE(RunUntil([&] { return Channel->IsConnected(); }, 0));
        Peer.Accept();
    }

    void Send(ServiceType service, uint16_t id, int32_t sequence, std::string_view body) {
        auto packet = ReferencePool::Acquire<PacketBase>();
        packet->ServiceType = service;
        packet->MessageId = id;
        packet->Sequence = sequence;
        packet->Message = ProtobufUtility::FromStream<RawMessage>(body);
        Channel->Send(std::move(packet));
    }

    // Counts from the start of the test, so a second wait has to add to the size so far.
    bool AwaitPackets(size_t count) {
        return RunUntil([&] { return Received.size() >= count; });
    }

    TcpPeer Peer;
    std::shared_ptr<TcpChannel> Channel;
    Texts Received;
    Subscription Listening;
};

TEST_F(Packets, AreSentExactlyToTheByte) {
    Connect();
    Send(ServiceType::Fight, 60005, -2, "hi");
    // Set after the first Send and before a frame runs: that packet keeps zeros in its header,
    // while the second carries 1001 (3E9) and 7.
    GameEntry::ServerData->Uin = 1001;
    GameEntry::ServerData->ServerId = 7;
    Send(ServiceType::Logic, 19106, 5, "");

    const std::string expected = FromHex(
        "00000018 16 00 0008 00000000 00000000 EA65 FFFFFFFE 6869"
        "00000016 16 00 0003 000003E9 00000007 4AA2 00000005");
    ASSERT_TRUE(RunUntil([&] { return Peer.Received().size() >= expected.size(); }));
    EXPECT_EQ(ByteUtility::ToHex(Peer.Received()), ByteUtility::ToHex(expected));
    EXPECT_TRUE(Logs.Contains("Network channel 'Logic' connected."));
    EXPECT_EQ(Channel->BufferSizes.Receive, 262'144);
}

TEST_F(Packets, AreReceivedOneByteAtATime) {
    Connect();
    // The byte 7F is passed over, and the sequence 80000001 is read as signed: -2147483647.
    const std::string stream = FromHex("00000018 16 7F 0005 80000000 FFFFFFFF EA60 80000001 6869") +
                               Incoming{.Id = 2, .Body = "skipbody", .HeaderLength = 26}.Bytes() +
                               Incoming{.Id = 404}.Bytes();
    for (const char byte : stream) {
        Peer.Send(std::string(1, byte));
        RunFrames(1);
    }
    ASSERT_TRUE(AwaitPackets(3));
    EXPECT_THAT(Received, ElementsAre("Logic 60000 #-2147483647 hi", "Logic 2 #0 body", "Logic 404 #0 unknown"));
}

TEST_F(Packets, UrgentOnesOvertakeTheQueueExceptOnTheSyncChannel) {
    std::string stream;
    // All four are sent in one piece, so they can queue together. On Logic 60005 and 60006 go
    // ahead in their own order; on Sync the order of arrival stays.
    for (const int id : {60004, 60005, 60007, 60006}) stream += Incoming{.Id = id}.Bytes();
    for (const char* channel : {NetworkChannel::Logic, NetworkChannel::Sync}) {
        Connect(channel);
        Peer.Send(stream);
        ASSERT_TRUE(AwaitPackets(Received.size() + 4));
    }
    EXPECT_THAT(Received, ElementsAre("Logic 60005 #0 ", "Logic 60006 #0 ", "Logic 60004 #0 ", "Logic 60007 #0 ",
                                      "Sync 60004 #0 ", "Sync 60005 #0 ", "Sync 60007 #0 ", "Sync 60006 #0 "));
}

TEST_F(Packets, AnInvalidHeaderDropsOnlyItsPacket) {
    Connect();
    // The first two have no id or no service, 21 is less than the fixed header, and 25 is more
    // than the total of 24. In the last one 24 equals the total, so the header swallows "ab" and
    // the packet is valid with an empty body.
    for (const Incoming& packet :
         {Incoming{.Id = 0}, Incoming{.Service = 0}, Incoming{.Body = "ab", .HeaderLength = 21},
          Incoming{.Body = "ab", .HeaderLength = 25}, Incoming{.Id = 9, .Body = "ab", .HeaderLength = 24}}) {
        Peer.Send(packet.Bytes());
    }
    ASSERT_TRUE(AwaitPackets(1));
    EXPECT_THAT(Received, ElementsAre("Logic 9 #0 "));
    EXPECT_EQ(Logs.Messages(LogLevel::Warning), Texts(4, "Packet header is invalid."));
    EXPECT_TRUE(Channel->IsConnected());
}

TEST_F(Packets, ATotalShorterThanTheHeaderEndsTheConnection) {
    // 21 is one less than the header, and 0x80000000 is negative as a signed 32-bit number.
    // Without a usable total the start of the next packet is unknown, so the good one behind it
    // must not arrive.
    for (const uint32_t total : {21u, 0x8000'0000u}) {
        Logs.Lines.clear();
        Connect();
        Peer.Send(Incoming{.Total = total}.Bytes() + Incoming{}.Bytes());
        ASSERT_TRUE(RunUntil([&] { return Logs.Contains("Network channel 'Logic' closed."); }));
        EXPECT_THAT(Logs.Messages(LogLevel::Warning),
                    ElementsAre("Network channel 'Logic' closed, as its server broke the protocol (told once for each "
                                "fault): Packet header is invalid."));
        EXPECT_TRUE(Logs.Contains("Network channel 'Logic' error, error code is 'DeserializeError'"));
        GameEntry::Network->DestroyChannel(NetworkChannel::Logic);
    }
    EXPECT_THAT(Received, IsEmpty());
}

TEST_F(Packets, OneLongerThanTheChannelAllowsEndsTheConnectionBeforeItsBodyComes) {
    Connect(NetworkChannel::Sync);
    // More than a whole fight's frames passes; a total near the largest there is does not wait for its body.
    const std::string frames(4 << 20, 'f');
    const std::string stream =
        Incoming{.Body = frames, .Service = 6}.Bytes() + Incoming{.Service = 6, .Total = 2'147'000'000}.Bytes();
    // From a thread of its own, since the socket holds less than that until the client reads.
    std::jthread sending([&] { Peer.Send(stream); });

    ASSERT_TRUE(RunUntil([&] { return Logs.Contains("Network channel 'Sync' closed."); }));
    ASSERT_EQ(Received.size(), 1u);
    // The length of 4 MiB does not fit the single byte that the handler cuts off, so some of it
    // stays in front of the frames and only the two ends are compared.
    EXPECT_TRUE(Received[0].starts_with("Sync 1 #0 ") && Received[0].ends_with(frames));
    EXPECT_TRUE(Logs.Contains("error code is 'DeserializeError', error message is 'the packet of 2146999978 bytes"));
}

TEST_F(Packets, TenMissedHeartBeatsCloseTheChannel) {
    Connect();
    Channel->HeartBeatInterval = 1;
    // The peer never answers. Ten frames of a second send ten heart beats, and the eleventh finds
    // ten missed and closes the channel.
    RunFrames(10, 1);
    EXPECT_EQ(TakeScriptCalls(), Texts(10, "SendHeartBeat"));
    EXPECT_TRUE(Channel->IsConnected());
    RunFrames(1, 1);
    EXPECT_TRUE(Logs.Contains("Network channel 'Logic' miss heart beat '10' times."));
    EXPECT_FALSE(Channel->IsConnected());
}

TEST_F(Packets, OneOfAnotherKindIsRefusedAndStaysWithTheCaller) {
    struct Foreign : Packet {
        void Clear() override {}
        int32_t Id() const override { return 1; }
    };
    // Foreign is a Packet but not a PacketBase. A refusal leaves both the pointer and the output
    // as they were.
    Pooled<Packet> packet = ReferencePool::Acquire<Foreign>();
    std::string output;
    EXPECT_FALSE(NetworkChannelHelper().Serialize(packet, output));
    EXPECT_NE(packet, nullptr);
    EXPECT_EQ(output, "");
    EXPECT_TRUE(Logs.Contains("Packet is invalid."));
}

}  // namespace
}  // namespace tavro
