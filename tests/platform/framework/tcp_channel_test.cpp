/*
 * Drives a TCP channel against a peer socket on the same machine and checks how it frames, times,
 * sends and closes. The codec turns a two-digit length and a text into packets; the channel's
 * handler gathers the texts, while event logs gather connections, closings and errors. Tests write
 * bytes on the peer's side, run frames so that the channel can work on them, then compare texts
 * and events. The protobuf test needs no socket.
 */
#include "platform/framework/network/tcp_channel.h"

#include <google/protobuf/wrappers.pb.h>

#include "platform/framework/network/channel_manager.h"
#include "platform/framework/network/message.h"
#include "support/client/framework_run.h"
#include "support/client/tcp_peer.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::Field;

struct TextPacket : Packet {
    int32_t Id() const override { return 0; }
    void Clear() override { Text.clear(); }

    std::string Text;
};

Pooled<Packet> PacketOf(std::string_view text) {
    auto packet = ReferencePool::Acquire<TextPacket>();
    packet->Text = text;
    return packet;
}

/// Receives two decimal digits of length and a text; drops "drop" and throws at "boom". Sends the bare text.
struct TextCodec : IPacketCodec {
    struct Header : IPacketHeader {
        int32_t PacketLength() const override { return Length; }
        void Clear() override {}
        int32_t Length = 0;
    };

    int32_t PacketHeaderLength() const override { return 2; }
    void Initialize(TcpChannel& channel) override { Channel = &channel; }
    void Shutdown() override { Channel = nullptr; }
    void PrepareForConnecting() override { Channel->BufferSizes.Send = 64 * 1024; }
    bool SendHeartBeat() override {
        Channel->Send(PacketOf("."));
        return true;
    }
    bool Serialize(Pooled<Packet>& packet, std::string& destination) override {
        destination += static_cast<TextPacket&>(*packet).Text;
        return true;
    }
    Pooled<IPacketHeader> DeserializePacketHeader(std::string_view source) override {
        auto header = ReferencePool::Acquire<Header>();
        header->Length = ParseInt(source).value_or(-1);
        return header;
    }
    Pooled<Packet> DeserializePacket(Pooled<IPacketHeader>, std::string_view source) override {
        if (source == "boom") throw DataError("undecodable");
        // A null packet means the bytes were read in full but there is nothing to deliver; the
        // stream goes on with the next header.
        return source == "drop" ? nullptr : PacketOf(source);
    }

    TcpChannel* Channel = nullptr;
};

struct Channel : testing::Test {
    Channel() {
        Link->PacketHandler = [this](TcpChannel&, const Packet& packet) {
            Texts.push_back(static_cast<const TextPacket&>(packet).Text);
        };
    }

    void Connect(const std::string& host = "127.0.0.1") {
        Link->Connect(host, Peer.Port());
        // With frames of 0 seconds, waiting for the socket uses up none of the time that timeouts
        // and heartbeats count.
        ASSERT_TRUE(Run.RunUntil([&] { return Link->IsConnected(); }, 0));
        Peer.Accept();
    }
    bool RunUntilClosed() {
        // Forgets earlier closings, so a test that connects again waits for the new one. Call it
        // before running the frames in which the channel closes.
        Closings.clear();
        return Run.RunUntil([&] { return !Closings.empty(); }, 0);
    }

    TcpPeer Peer;
    FrameworkRun Run;
    std::shared_ptr<TextCodec> Codec = std::make_shared<TextCodec>();
    // Needs Run and Codec, so it must stay declared after both.
    std::shared_ptr<TcpChannel> Link = Run.Get<ChannelManager>().CreateChannel("Test", Codec);
    std::vector<std::string> Texts;
    EventLog<ChannelConnectedEvent> Connections{Run};
    EventLog<ChannelClosedEvent> Closings{Run};
    EventLog<ChannelErrorEvent> Errors{Run};
};

TEST_F(Channel, JoinsPacketsSplitAcrossReadsAndDeliversThemBeforeTheClose) {
    Connect("localhost");
    ASSERT_EQ(Connections.size(), 1u);
    EXPECT_EQ(Connections[0].Channel, Link);
    // Joined, the pieces read 05hello 00 04drop 03one 03two. Cuts fall within headers and within a
    // body, 00 is a packet with an empty text, and drop leaves no text.
    for (const char* piece : {"0", "5he", "llo0004drop0", "3one03two"}) {
        Peer.Send(piece);
        Run.RunFrames(2);
    }
    Peer.Send("04last");
    Peer.Disconnect();

    ASSERT_TRUE(RunUntilClosed());
    EXPECT_THAT(Texts, ElementsAre("hello", "", "one", "two", "last"));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(Channel, FailsOnABrokenStreamAndStartsAfreshOnTheNextConnection) {
    // In turn: half a header, 4 of 9 body bytes, a header without a number, and a body the codec
    // throws at, after which the whole packet "no" must not arrive. One link serves all cases, so
    // bytes left over from one would spoil the 02ok of the next.
    const std::pair<const char*, ChannelError> cases[] = {
        {"0", ChannelError::ReceiveError},
        {"09half", ChannelError::ReceiveError},
        {"??", ChannelError::DeserializeError},
        {"04boom02no", ChannelError::DeserializeError},
    };
    for (const auto& [bytes, expectedError] : cases) {
        SCOPED_TRACE(bytes);
        Texts.clear();
        Errors.clear();
        Connect();
        Peer.Send(Format("02ok{0}", bytes));
        Peer.Disconnect();

        ASSERT_TRUE(RunUntilClosed());
        EXPECT_THAT(Texts, ElementsAre("ok"));
        EXPECT_THAT(Errors, ElementsAre(Field(&ChannelErrorEvent::ErrorCode, expectedError)));
        EXPECT_TRUE(Errors[0].IsProtocolError);
    }
}

TEST_F(Channel, RefusesAHeaderThatClaimsMoreThanItsLimitWithoutWaitingForTheBody) {
    Link->MaxPacketLength = 5;
    Connect();
    // A packet of exactly 5 passes. The peer then states 6 and neither sends a body nor
    // disconnects, so a channel that waited for the body would not close.
    Peer.Send("05hello06");

    ASSERT_TRUE(RunUntilClosed());
    EXPECT_THAT(Texts, ElementsAre("hello"));
    EXPECT_THAT(Errors, ElementsAre(Field(&ChannelErrorEvent::ErrorMessage, testing::HasSubstr("longer than"))));
    EXPECT_EQ(Errors[0].ErrorCode, ChannelError::DeserializeError);
}

TEST_F(Channel, TimesEachPacketFromItsFirstByteWhateverTricklesIn) {
    Link->PacketTimeout = 5;
    Connect();
    // Every second the end of one packet and the start of the next: one is always in part, but none for long.
    Peer.Send("03o");
    Run.RunFrames(1, 1);
    // This lasts 15 seconds, three times the timeout, yet each packet is complete a second after
    // it began.
    for (int second = 0; second < 15; ++second) {
        Peer.Send("ne03o");
        Run.RunFrames(1, 1);
    }
    EXPECT_EQ(Texts.size(), 15u);
    EXPECT_TRUE(Link->IsConnected());

    // The last stays in part, whatever trickles in.
    Peer.Send("n");
    Run.RunFrames(4, 1);
    EXPECT_TRUE(Link->IsConnected());
    // The fifth second since the packet's first byte, but only the fourth since the n: a later
    // byte must not restart the clock.
    Run.RunFrames(1, 1);
    EXPECT_FALSE(Link->IsConnected());
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].ErrorCode, ChannelError::ReceiveError);
    EXPECT_TRUE(Errors[0].IsProtocolError);
}

TEST_F(Channel, ReportsARefusedConnectionAndASendWithoutOne) {
    // The temporary peer is destroyed at the end of this statement, so nothing listens on its port
    // when the link connects.
    const uint16_t closedPort = TcpPeer().Port();
    Link->Connect("127.0.0.1", closedPort);
    ASSERT_TRUE(RunUntilClosed());
    Link->Send(PacketOf("lost"));
    Run.RunFrames(1);

    EXPECT_TRUE(Connections.empty());
    EXPECT_THAT(Errors, ElementsAre(Field(&ChannelErrorEvent::ErrorCode, ChannelError::ConnectError),
                                    Field(&ChannelErrorEvent::ErrorCode, ChannelError::SendError)));
    EXPECT_THAT(Errors, testing::Each(Field(&ChannelErrorEvent::IsProtocolError, false)));
}

TEST_F(Channel, SendsMoreThanTheSocketTakesWithoutBlocking) {
    Connect();
    const std::string bulk(4 << 20, 'x');
    Link->Send(PacketOf(bulk));
    Link->Send(PacketOf("end"));

    ASSERT_TRUE(Run.RunUntil([&] { return Peer.Received().size() >= bulk.size() + 3; }, 0));
    EXPECT_TRUE(Peer.Received() == bulk + "end");
}

TEST_F(Channel, CountsHeartBeatsUntilThePeerAnswers) {
    EventLog<ChannelMissedHeartBeatEvent> misses(Run);
    Link->HeartBeatInterval = 2;
    Connect();
    Run.RunFrames(6, 1);
    Peer.Send("02hi");
    ASSERT_TRUE(Run.RunUntil([&] { return !Texts.empty(); }, 0));
    Run.RunFrames(4, 1);

    // Beats fall at 2, 4 and 6 seconds, then twice after the answer: five dots. A beat that falls
    // due while the one before is unanswered counts as a miss, so the misses are 1 and 2, then 1
    // again because "hi" reset them.
    ASSERT_TRUE(Run.RunUntil([&] { return Peer.Received() == "....."; }, 0));
    const auto count = [](int32_t value) { return Field(&ChannelMissedHeartBeatEvent::MissCount, value); };
    EXPECT_THAT(misses, ElementsAre(count(1), count(2), count(1)));
}

TEST_F(Channel, MayBeDestroyedByItsOwnPacketHandler) {
    Connect();
    int deliveries = 0;
    Link->PacketHandler = [&](TcpChannel&, const Packet&) {
        // The manager drops the channel in the middle of a delivery; b was sent together with a
        // and must not be delivered. Link still owns the object, so the test can question it
        // afterwards.
        Run.Get<ChannelManager>().DestroyChannel("Test");
        ++deliveries;
    };
    Peer.Send("01a01b");

    ASSERT_TRUE(RunUntilClosed());
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(Codec->Channel, nullptr);
    EXPECT_TRUE(Run.RunUntil([&] { return Peer.HasClientClosed(); }));
    EXPECT_ERROR(Link->Connect("127.0.0.1", Peer.Port()), InvalidOperationError, "destroyed");
}

TEST(GeneratedMessage, EncodesAndRefusesMalformedBytes) {
    GeneratedMessage<google::protobuf::Int64Value> message;
    // Field 1 as a varint: 0xAC gives 44 and says that more follows, and 2 adds 2 * 128, so 300.
    // Without the last byte the number has no end, which is the malformed case below.
    message.MergeFrom("\x08\xAC\x02");
    EXPECT_EQ(message.Value.value(), 300);
    EXPECT_EQ(message.CalculateSize(), 3);

    std::string output = "head";
    message.WriteTo(output);
    EXPECT_EQ(output, "head\x08\xAC\x02");
    EXPECT_ERROR(message.MergeFrom("\x08\xAC"), DataError, "malformed");
}

}  // namespace
}  // namespace tavro
