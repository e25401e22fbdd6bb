/*
 * Plays skeletons, animators, particles, sequences and curves and checks what they draw, report or
 * switch on. Time moves in two ways: RunFrames steps the whole engine by an eighth of a second per
 * frame, while Advance moves one component by hand. The expected pictures and events follow from
 * that arithmetic, so another frame or clip length would break them. The flipbook cases share one
 * set of assets with two clips, idle and rise, which last a second per lap.
 */
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/curve.h"
#include "platform/engine/animation/particle_system.h"
#include "platform/engine/animation/sequencer.h"
#include "platform/engine/animation/skeleton.h"
#include "platform/engine/drawing/sprite_renderer.h"
#include "support/client/engine_fixture.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Draws one renderer into a list of its own, so that a case can look at it apart from the camera
// and the other nodes.
DrawList DrawnBy(Renderer& renderer) {
    DrawList list;
    renderer.Draw(list, {});
    return list;
}

class Flipbooks : public EngineFixture {
protected:
    Flipbooks() {
        Files["a.png"] = Files["b.png"] = Files["gold.png"] = "8x8";
        // The two frames of idle split its second, so a.png shows in the first half and b.png in
        // the second. Its event has no time and is raised as a lap starts. As rise is smooth, its
        // y goes evenly from 0 to 100.
        Files["ship.flipbook"] = R"({
            "Image": "a.png",
            "Clips": {
                "idle": {"Frames": [{}, {"Image": "b.png"}], "Events": [{"Name": "lap"}]},
                "rise": {"Loop": false, "Smooth": true, "Frames": [{}, {"Offset": {"y": 100}}],
                         "Events": [{"Time": 0.5, "Name": "half"}]}},
            "Skins": {"gold": {"Images": {"a.png": "gold.png"}}},
            "Bones": {"gun": {"x": 10}}})";
    }

    Skeleton& SpawnSkeleton() {
        Node& node = Spawn(R"({"Behaviours": [{"Type": "Skeleton", "Flipbook": "ship.flipbook", "Animation": "idle"}],
                               "Children": [{"Name": "fire", "Behaviours": [{"Type": "BoneFollower", "Bone": "gun"}]}]})");
        return *node.Get<Skeleton>();
    }

    // Reads the first batch without a check, so the renderer must have drawn something.
    static std::string PictureOf(Renderer& renderer) { return DrawnBy(renderer).Batches().front().Texture->Name; }
};

TEST_F(Flipbooks, ASkeletonLoopsByItselfUnlessItIsDrivenByHand) {
    Skeleton& skeleton = SpawnSkeleton();
    // Four frames make 0.5 s, exactly where the second picture begins.
    RunFrames(4);
    EXPECT_EQ(PictureOf(skeleton), "b.png");

    // Had the skeleton gone on by itself, four more frames would have led back to a.png.
    skeleton.UpdatesItself = false;
    RunFrames(4);
    EXPECT_EQ(PictureOf(skeleton), "b.png");
    skeleton.Advance(0.5f);
    EXPECT_EQ(PictureOf(skeleton), "a.png");
}

TEST_F(Flipbooks, QueuedClipsHandOverAndRaiseTheirEvents) {
    Skeleton& skeleton = SpawnSkeleton();
    std::vector<std::string> events;
    const auto listener = skeleton.EventReached.Connect([&](const std::string& name) { events.push_back(name); });

    skeleton.Track.Play("rise", {});
    skeleton.Track.Append("idle", {.Loop = true, .EndTime = 1.5});
    skeleton.Advance(0.75f);
    EXPECT_EQ(skeleton.Track.ClipName(), "rise");
    // Now 1.5 s have passed: rise took one, so idle stands at 0.5. One more second brings idle to
    // its EndTime of 1.5 and empties the track. On the way it starts two laps, at 0 and at 1,
    // hence the two "lap" events.
    skeleton.Advance(0.75f);
    EXPECT_EQ(PictureOf(skeleton), "b.png");
    skeleton.Advance(1);
    EXPECT_EQ(skeleton.Track.ClipName(), "");
    EXPECT_THAT(events, ElementsAre("half", "lap", "lap"));
}

TEST_F(Flipbooks, AClipAppendedToALoopWaitsForTheLapToEnd) {
    Skeleton& skeleton = SpawnSkeleton();
    // This is a quarter into the third lap, which ends at 3, so rise has to wait 0.75 s.
    skeleton.Advance(2.25f);
    skeleton.Track.Append("rise", {});
    skeleton.Advance(0.5f);
    EXPECT_EQ(skeleton.Track.ClipName(), "idle");
    skeleton.Advance(0.25f);
    EXPECT_EQ(skeleton.Track.ClipName(), "rise");
}

TEST_F(Flipbooks, InitializeGoesBackToThePrefabAndUnknownNamesChangeNothing) {
    Skeleton& skeleton = SpawnSkeleton();
    skeleton.SetSkin("gold");
    skeleton.Track.Play("rise", {});
    skeleton.Color.A = 0.5f;
    // An unknown skin or clip is logged, and the current one stays.
    skeleton.SetSkin("plaid");
    skeleton.Track.Play("dance", {});
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("plaid"), HasSubstr("dance")));
    EXPECT_EQ(PictureOf(skeleton), "gold.png");
    EXPECT_EQ(skeleton.Track.ClipName(), "rise");

    // Besides the skin and the clip, this takes back the colour that was changed directly.
    skeleton.Initialize();
    EXPECT_EQ(PictureOf(skeleton), "a.png");
    EXPECT_EQ(skeleton.Track.ClipName(), "idle");
    EXPECT_EQ(skeleton.Color.A, 1);
}

TEST_F(Flipbooks, AFollowerKeepsToItsOwnSkeletonsBoneUntilGivenAnother) {
    Skeleton& other = SpawnSkeleton();
    Skeleton& own = SpawnSkeleton();
    Node& fire = *own.Owner().Find("fire");
    own.Owner().Position = {500, 0};
    own.Track.Play("rise", {});
    RunFrames(2);
    // The bone sits 10 to the right of a node at 500, and two frames have done a quarter of the
    // rise to 100. The skeleton spawned first has no part in this.
    EXPECT_NEAR_VECTOR(fire.WorldPosition(), 510, 25);

    // Turned by 90 degrees, the bone's (10, 0) becomes (0, 10), and the follower takes on the
    // rotation too.
    other.Owner().Rotation = 90;
    fire.Get<BoneFollower>()->Target = other;
    RunFrames(1);
    EXPECT_NEAR_VECTOR(fire.WorldPosition(), 0, 10);
    EXPECT_NEAR(fire.Rotation, 90, 0.01);
}

TEST_F(Flipbooks, ADisabledAnimatorMovesOnlyByHandAndStartsAnewWithItsNode) {
    Node& node = Spawn(R"({"Behaviours": [{"Type": "Sprite"}, {"Type": "Animator", "Flipbook": "ship.flipbook"}]})");
    Animator& animator = *node.Get<Animator>();
    // Held by reference, so the later reads see the sprite's present pose.
    const Vector2& offset = node.Get<SpriteRenderer>()->Pose.Origin;
    animator.Trigger("rise");
    // The clip is kept but stands still, so rise is at time 0 after two frames.
    animator.SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(offset.y, 0);

    // Speed counts for steps by hand as well: 0.25 x 2 is half the rise. The step of 5 overshoots
    // and stays on the last value, as rise does not loop. Restart sets the clip's time without
    // Speed, so 0.25 gives 25 and not 50.
    animator.Speed = 2;
    animator.Advance(0.25f);
    EXPECT_EQ(offset.y, 50);
    animator.Advance(5);
    EXPECT_EQ(offset.y, 100);
    animator.Restart(0.25f);
    EXPECT_EQ(offset.y, 25);

    animator.SetEnabled(true);
    // Switching off the node, unlike disabling the animator, drops rise and goes back to idle.
    node.SetActive(false);
    EXPECT_EQ(animator.ClipName(), "idle");
}

using Particles = EngineFixture;

TEST_F(Particles, ABurstPlaysOnceAndAgainWhenAsked) {
    const std::string prefab = R"({"Behaviours": [{"Type": "Particles", "Size": {"x": 1, "y": 1}, "Count": 4}]})";
    ParticleSystem& burst = *Spawn(prefab).Get<ParticleSystem>();
    // The particles last between three and four frames, so this is the last frame on which they
    // are drawn.
    RunFrames(3);
    EXPECT_EQ(DrawnBy(burst).Quads().size(), 4u);
    RunFrames(1);
    EXPECT_EQ(DrawnBy(burst).Quads().size(), 0u);
    burst.Play();
    EXPECT_EQ(DrawnBy(burst).Quads().size(), 4u);
    burst.Clear();
    EXPECT_EQ(DrawnBy(burst).Quads().size(), 0u);
}

TEST_F(Particles, APrewarmedStreamStartsFullAndDrainsWhenStopped) {
    const std::string prefab = R"({"Behaviours": [
        {"Type": "Particles", "Size": {"x": 1, "y": 1}, "Count": 4, "Loop": true, "Prewarm": true}]})";
    ParticleSystem& stream = *Spawn(prefab).Get<ParticleSystem>();
    // Prewarming fills the stream with particles of staggered ages, so after the stop one of the
    // four goes per frame.
    stream.Stop();
    for (const size_t expected : {4, 3, 2, 1, 0, 0}) {
        EXPECT_EQ(DrawnBy(stream).Quads().size(), expected);
        RunFrames(1);
    }
}

// Writes its callbacks as short marks into a string that the clips share, so one comparison covers
// both their order and their number. The string is held by reference and has to outlive the clips.
struct NotingClip : SequenceClip {
    NotingClip(ClipSpan span, std::string name, std::string& calls) : SequenceClip(span), Name(name), Calls(calls) {}

    void OnClipPlay() override { Calls += "+" + Name; }
    void OnClipFrame() override { Calls += "."; }
    void OnClipStop() override { Calls += "-" + Name; }

    std::string Name;
    std::string& Calls;
};

using Sequences = EngineFixture;

TEST_F(Sequences, ClipsPlayPauseAndEndAndNoneIsSkipped) {
    std::string calls;
    Node& node = Engine.Root().AddChild("cut scene");
    // Added first but starting later, this clip shows that time decides the order. It lasts 0.01
    // s, much less than a frame, and still has to get its play, its frame and its stop.
    node.Add<NotingClip>(ClipSpan{0.25f, 0.01f}, "b", calls);
    node.Add<NotingClip>(ClipSpan{0, 0.25f}, "a", calls);
    Sequencer& sequencer = node.Add<Sequencer>();
    const auto finished = sequencer.Finished.Connect([&] { calls += "!"; });

    RunFrames(1);
    // Pausing stops the running clip and playing starts it again, hence the second "+a" in the
    // result.
    sequencer.Pause();
    RunFrames(5);
    sequencer.Play();
    RunFrames(5);
    EXPECT_EQ(calls, "+a.-a+a.-a+b.-b!");
}

TEST_F(Sequences, ALoopingPrefabActivatesItsOwnChild) {
    const Node& boss = *Spawn(R"({
        "Behaviours": [{"Type": "Sequencer", "Loop": true},
                       {"Type": "ActivationClip", "Start": 0.2, "Duration": 0.15, "Target": "boss"}],
        "Children": [{"Name": "boss", "Active": false}]})")
                            .Find("boss");
    // The clip starts at 0.2 s, within the second frame, and ends at 0.35 s, within the third,
    // where the sequence starts over. The next start falls in the fifth frame.
    for (const bool expected : {false, true, false, false, true}) {
        RunFrames(1);
        EXPECT_EQ(boss.IsActive(), expected);
    }
}

TEST(Curve, RunsThroughItsKeysAlongTheirSlopes) {
    // The keys come out of order and must be sorted by time. At 0.5 both slopes are 2, a straight
    // line to 1. At 2.5 both slopes are 0 and a quarter of the way is done: 4 x (1 - 3/16 + 2/64)
    // = 3.375. Outside the keys the end values hold.
    const Curve curve({{.Time = 2, .Value = 4, .InSlope = 2}, {.Time = 0, .Value = 0, .OutSlope = 2}, {4, 0}});
    const std::pair<float, float> points[] = {{-1, 0}, {0.5f, 1}, {2, 4}, {2.5f, 3.375f}, {9, 0}};
    for (const auto& [time, value] : points) EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

}  // namespace
}  // namespace tavro
