#include "devserver/sync_room.h"

#include <map>

#include "platform/framework/network/packet_reader.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;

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

    std::map<std::pair<SyncRoom::ClientId, RelayMessageId>, std::string> Sent;
    SyncRoom Subject{
        [this](SyncRoom::ClientId client, RelayMessageId id, std::string body) { Sent[{client, id}] = body; }};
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

TEST_F(Room, AFreedSeatGoesToWhoeverAskedFirstAndCatchesUpAndAnEmptyRoomStartsOver) {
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
    ASSERT_TRUE(Subject.Receive(11, JOIN, ""));
    EXPECT_FALSE(Subject.IsSeated(11));
    Subject.Advance(0ms);
    EXPECT_EQ(LastSent<SCJoined>(9, JOINED).playerindex(), 0);
    EXPECT_TRUE(LastSent<SCJoined>(9, JOINED).isrunning());
    EXPECT_FALSE(Sent.contains({10, JOINED}));
    EXPECT_FALSE(Sent.contains({11, JOINED}));

    for (const auto& [startTick, count] : {std::pair(-5, 4), {3, 1}, {99, 0}}) {
        CSGetMissedFrames request;
        request.set_starttick(startTick);
        Say(9, GET_MISSED_FRAMES, request);
        EXPECT_EQ(LastSent<SCMissedFrames>(9, MISSED_FRAMES).frames_size(), count);
    }

    // Seats freed together make a fight afresh for those who wait.
    Subject.Leave(8);
    Subject.Leave(9);
    Subject.Advance(0ms);
    EXPECT_EQ(LastSent<SCJoined>(11, JOINED).playerindex(), 0);
    EXPECT_FALSE(LastSent<SCJoined>(11, JOINED).isrunning());
    EXPECT_FALSE(Subject.IsWaitedFor(11));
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
