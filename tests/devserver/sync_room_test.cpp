#include "devserver/sync_room.h"

#include <map>

#include "platform/framework/network/packet_reader.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

class Room : public ::testing::Test {
protected:
    void Say(SyncRoom::ClientId client, RelayMessageId id, const google::protobuf::MessageLite& message) {
        ASSERT_TRUE(Subject.Receive(client, id, message.SerializeAsString()));
    }

    void JoinAndLoad(SyncRoom::ClientId client) {
        CSLoadingProgress loaded;
        loaded.set_progress(100);
        ASSERT_TRUE(Subject.Receive(client, JOIN, ""));
        Say(client, LOADING_PROGRESS, loaded);
    }

    void Upload(SyncRoom::ClientId client, int64_t movePos, bool assistSkill) {
        CSUploadFightInput upload;
        upload.mutable_input()->set_movepos(movePos);
        upload.mutable_input()->set_assistskill(assistSkill);
        Say(client, UPLOAD_INPUT, upload);
    }

    template <class Message>
    Message LastSent(SyncRoom::ClientId client, RelayMessageId id) {
        Message message;
        EXPECT_TRUE(message.ParseFromString(Sent.at({client, id})));
        return message;
    }

    int32_t CountSent(SyncRoom::ClientId client, RelayMessageId id) const {
        const auto found = SentCount.find({client, id});
        return found != SentCount.end() ? found->second : 0;
    }

    /// The last of each kind sent to each client, and how many.
    std::map<std::pair<SyncRoom::ClientId, RelayMessageId>, std::string> Sent;
    std::map<std::pair<SyncRoom::ClientId, RelayMessageId>, int32_t> SentCount;
    SyncRoom Subject{[this](SyncRoom::ClientId client, RelayMessageId id, std::string body) {
        Sent[{client, id}] = body;
        ++SentCount[{client, id}];
    }};
};

TEST_F(Room, StartsWhenBothHaveLoadedAndStampsInputsByTheirSeat) {
    JoinAndLoad(7);
    Subject.Advance(1s);
    EXPECT_EQ(Subject.FramesSent(), 0);

    JoinAndLoad(8);
    Subject.Advance(59ms);
    Upload(8, 100, true);  // Claiming to be player 0.
    Upload(8, 200, false);
    Upload(8, -1, false);
    Subject.Advance(1ms);

    const auto frame = LastSent<PBServerFrame>(7, FRAME);
    EXPECT_EQ(frame.tick(), 2);
    ASSERT_EQ(frame.inputs_size(), 1);
    EXPECT_EQ(frame.inputs(0).playerindex(), 1);
    EXPECT_EQ(frame.inputs(0).movepos(), 200);
    EXPECT_TRUE(frame.inputs(0).assistskill());
}

// A player whose connection drops asks again once it has left, and takes its seat back, or another's that has left.
TEST_F(Room, ASeatFreedInAFightGoesToOneThatAsksAfterAndCatchesUpAndAnEmptyRoomStartsOver) {
    JoinAndLoad(7);
    JoinAndLoad(8);
    Subject.Advance(90ms);
    EXPECT_FALSE(Subject.Receive(9, UPLOAD_INPUT, ""));
    EXPECT_FALSE(Subject.Receive(8, UPLOAD_INPUT, "\xFF"));
    ASSERT_TRUE(Subject.Receive(9, JOIN, ""));
    ASSERT_TRUE(Subject.Receive(10, JOIN, ""));
    EXPECT_FALSE(Subject.Receive(10, JOIN, ""));
    EXPECT_TRUE(Subject.IsQueued(9));
    EXPECT_TRUE(Subject.IsWaitedFor(7));

    Subject.Leave(7);
    Subject.Leave(10);
    Subject.Advance(0ms);
    EXPECT_FALSE(Sent.contains({9, JOINED}));
    ASSERT_TRUE(Subject.Receive(11, JOIN, ""));
    EXPECT_FALSE(Subject.IsSeated(11));
    Subject.Advance(0ms);
    EXPECT_EQ(LastSent<SCJoined>(11, JOINED).playerindex(), 0);
    EXPECT_TRUE(LastSent<SCJoined>(11, JOINED).isrunning());
    EXPECT_FALSE(Sent.contains({9, JOINED}));
    EXPECT_FALSE(Sent.contains({10, JOINED}));

    for (const auto& [startTick, count] : {std::pair(-5, 4), {3, 1}, {99, 0}}) {
        CSGetMissedFrames request;
        request.set_starttick(startTick);
        Say(11, GET_MISSED_FRAMES, request);
        EXPECT_EQ(LastSent<SCMissedFrames>(11, MISSED_FRAMES).frames_size(), count);
    }

    // Seats freed together make a fight afresh for those who wait.
    Subject.Leave(8);
    Subject.Leave(11);
    Subject.Advance(0ms);
    EXPECT_EQ(LastSent<SCJoined>(9, JOINED).playerindex(), 0);
    EXPECT_FALSE(LastSent<SCJoined>(9, JOINED).isrunning());
    EXPECT_FALSE(Subject.IsWaitedFor(9));
}

// One that asks while two fight is told at once why it waits, and once, however long it waits. Its seat comes with a
// fight of its own: it is never put in the middle of theirs, nor told that a partner whom it never had has left.
TEST_F(Room, OneThatAsksWhileTwoFightIsToldSoAndWaitsForAFightOfItsOwn) {
    JoinAndLoad(7);
    ASSERT_TRUE(Subject.Receive(8, JOIN, ""));
    Subject.Advance(0ms);
    ASSERT_TRUE(Subject.Receive(9, JOIN, ""));
    Subject.Advance(0ms);
    EXPECT_EQ(CountSent(9, SEATS_TAKEN), 1);

    CSLoadingProgress loaded;
    loaded.set_progress(100);
    Say(8, LOADING_PROGRESS, loaded);
    for (int32_t turn = 0; turn < 10; ++turn) {
        EXPECT_TRUE(Subject.Receive(9, WAITING, ""));
        Subject.Advance(300ms);
    }
    // Their fight ends, and they leave one after the other.
    Subject.Leave(8);
    Subject.Advance(30ms);
    Subject.Leave(7);
    Subject.Advance(30ms);

    EXPECT_EQ(CountSent(9, SEATS_TAKEN), 1);
    EXPECT_FALSE(Sent.contains({9, PARTNER_LEFT}));
    EXPECT_EQ(CountSent(9, JOINED), 1);
    EXPECT_EQ(LastSent<SCJoined>(9, JOINED).playerindex(), 0);
    EXPECT_FALSE(LastSent<SCJoined>(9, JOINED).isrunning());
    for (const SyncRoom::ClientId seated : {7, 8}) EXPECT_FALSE(Sent.contains({seated, SEATS_TAKEN})) << seated;

    // The free seat beside it goes to the next that asks; the one after waits, and is told so.
    ASSERT_TRUE(Subject.Receive(10, JOIN, ""));
    ASSERT_TRUE(Subject.Receive(11, JOIN, ""));
    Subject.Advance(0ms);
    EXPECT_EQ(LastSent<SCJoined>(10, JOINED).playerindex(), 1);
    EXPECT_FALSE(Sent.contains({10, SEATS_TAKEN}));
    EXPECT_EQ(CountSent(11, SEATS_TAKEN), 1);
    // A seat that frees before their fight begins goes to it.
    Subject.Leave(9);
    Subject.Advance(0ms);
    EXPECT_EQ(LastSent<SCJoined>(11, JOINED).playerindex(), 0);
    EXPECT_FALSE(LastSent<SCJoined>(11, JOINED).isrunning());
}

// One that asked and has said nothing since is passed over, even when nobody else waits.
TEST_F(Room, AFreedSeatGoesOnlyToOneThatSaysItWaits) {
    JoinAndLoad(7);
    ASSERT_TRUE(Subject.Receive(8, JOIN, ""));
    for (const SyncRoom::ClientId waiter : {9, 10, 11}) ASSERT_TRUE(Subject.Receive(waiter, JOIN, ""));
    for (Milliseconds waited{0}; waited <= SyncRoom::LongSilence; waited += SyncRoom::PlayerSpeaksEvery) {
        EXPECT_TRUE(Subject.Receive(11, WAITING, ""));
        Subject.Advance(SyncRoom::PlayerSpeaksEvery);
    }
    Subject.Leave(8);
    Subject.Advance(0ms);
    EXPECT_EQ(LastSent<SCJoined>(11, JOINED).playerindex(), 1);
    EXPECT_FALSE(Sent.contains({9, JOINED}));

    Subject.Leave(7);
    Subject.Advance(0ms);
    for (const SyncRoom::ClientId silent : {9, 10}) EXPECT_FALSE(Sent.contains({silent, JOINED})) << silent;
    EXPECT_TRUE(Subject.Receive(10, WAITING, ""));
    Subject.Advance(0ms);
    EXPECT_EQ(LastSent<SCJoined>(10, JOINED).playerindex(), 0);
}

TEST_F(Room, TellsWhoeverHoldsTheOtherSeatThatAPlayerLeftAndAnswersThoseWhoWait) {
    JoinAndLoad(7);
    JoinAndLoad(8);
    ASSERT_TRUE(Subject.Receive(9, JOIN, ""));
    // Only one that waits for a seat, or holds one, may say that it waits, and is answered.
    EXPECT_TRUE(Subject.Receive(9, WAITING, ""));
    EXPECT_TRUE(Subject.Receive(8, WAITING, ""));
    EXPECT_FALSE(Subject.Receive(10, WAITING, ""));
    EXPECT_TRUE(Sent.contains({9, STILL_HERE}));
    EXPECT_TRUE(Sent.contains({8, STILL_HERE}));
    EXPECT_FALSE(Sent.contains({7, STILL_HERE}));
    EXPECT_FALSE(Sent.contains({10, STILL_HERE}));
    Subject.Advance(90ms);

    Subject.Leave(9);
    EXPECT_FALSE(Sent.contains({7, PARTNER_LEFT}));
    Subject.Leave(7);
    const auto left = LastSent<SCPartnerLeft>(8, PARTNER_LEFT);
    EXPECT_EQ(left.playerindex(), 0);
    EXPECT_EQ(left.tick(), 4);  // Frames 0 to 3 had gone out.
    EXPECT_FALSE(Sent.contains({7, PARTNER_LEFT}));
}

// The client refuses a message of missed frames that holds more frames than a fight steps, or more bytes than its
// channel takes.
TEST_F(Room, NeverSendsMoreMissedFramesThanItsClientTakes) {
    JoinAndLoad(7);
    JoinAndLoad(8);
    for (int32_t tick = 0; tick < FightLimits::Frames.Most + 100; ++tick) {
        for (const SyncRoom::ClientId client : {7, 8}) {
            CSUploadFightInput upload;
            upload.mutable_input()->set_movepos(tick % 2 ? -1 : INT64_MIN);
            upload.mutable_input()->set_assistskill(true);
            upload.mutable_input()->set_dragonskill(true);
            Say(client, UPLOAD_INPUT, upload);
        }
        Subject.Advance(30ms);
    }
    EXPECT_EQ(Subject.FramesSent(), FightLimits::Frames.Most);

    Say(7, GET_MISSED_FRAMES, CSGetMissedFrames());
    const std::string& missed = Sent.at({7, MISSED_FRAMES});
    const auto frames = LastSent<SCMissedFrames>(7, MISSED_FRAMES);
    EXPECT_EQ(frames.frames_size(), FightLimits::Frames.Most);
    EXPECT_EQ(frames.frames().rbegin()->tick(), FightLimits::Ticks.Most);
    EXPECT_EQ(frames.frames().rbegin()->inputs_size(), 2);
    EXPECT_LE(missed.size(), SyncRoom::MostMissedFramesBytes);
    EXPECT_LE(missed.size(), static_cast<size_t>(PacketReader::DefaultMaxPacketLength));
}

}  // namespace
}  // namespace tavro
