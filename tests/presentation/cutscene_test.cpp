/*
 * Plays short looping timelines, written as JSON, in a launched client and watches what their
 * clips do to the script, the fight camera and the nodes' scales. The fixture stores the one shake
 * preset and then launches; Play adds a scene, and the tests move its clock by running frames.
 */
#include <gmock/gmock.h>

#include "app/screen/camera_component.h"
#include "platform/engine/animation/sequencer.h"
#include "platform/engine/assets/prefab.h"
#include "platform/engine/drawing/camera.h"
#include "presentation/game_view/shake_presets.h"
#include "presentation/video_component.h"
#include "support/client/shown_fight.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Cutscene : testing::Test, ShownFight {
    Cutscene() {
        WriteAsset(ShakePresetsAsset, R"({"quake": {"Duration": 0.2}})");
        Launch();
        RunFrames(3, 0);
    }

    /// A looping sequence with those clips, and the nodes "small" and "big".
    Node& Play(const std::string& clips) {
        // The clips follow a comma, so they must hold at least one JSON object.
        const std::string json = R"({"Children": [{"Name": "small"}, {"Name": "big"}],
                                     "Behaviours": [{"Type": "Sequencer", "Loop": true}, )" +
                                 clips + "]}";
        return GameEntry::Video->InstantiateTimeline(Prefab("scene.prefab", json, App->Engine));
    }

    bool ShakesWithin(float seconds) {
        constexpr float frameSeconds = 0.01f;
        bool hasShaken = false;
        for (float time = 0; time < seconds; time += frameSeconds) {
            RunFrames(1, frameSeconds);
            // Runs on to the end of the time even once a shake is seen, so that callers can also
            // use it just to pass time.
            hasShaken |= GameEntry::Camera->FightCamera->DrawOffset != Vector2(0, 0);
        }
        return hasShaken;
    }
};

TEST_F(Cutscene, BarsAndBubblesGoToTheScriptEachTimeRound) {
    Play(R"({"Type": "BloodClip", "Duration": 0.25, "Index": 2, "Target": "big"},
            {"Type": "TalkClip", "Start": 0.25, "Duration": 0.5, "TalkId": 9, "Position": {"x": 3}, "Right": true})");
    // One round lasts 0.75 s, so 1.2 s reaches the second round's talk, due at 1 s, but not a
    // third round.
    RunFrames(6, 0.2f);
    EXPECT_THAT(ScriptCalls(), ElementsAre("Blood 2 big", "Talk 9 3.0 0.5 true", "Blood 2 big", "Talk 9 3.0 0.5 true"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Cutscene, AShakeActsOnlyTheFirstTimeRound) {
    Play(R"({"Type": "ShakeClip", "Duration": 0.5, "ShakeName": "quake"})");
    EXPECT_TRUE(ShakesWithin(0.3f));
    // From 0.3 to 1.3 s, in which the sequence begins again at 0.5 and at 1 s.
    EXPECT_FALSE(ShakesWithin(1));
}

TEST_F(Cutscene, AConstantShakeFadesOutAfterItsClipForGood) {
    Play(R"({"Type": "ConstantShakeClip", "Duration": 1, "ShakeName": "quake"})");
    ShakesWithin(1.2f);
    EXPECT_TRUE(ShakesWithin(0.15f));
    EXPECT_FALSE(ShakesWithin(2));
}

TEST_F(Cutscene, AConstantShakeEndsWithASceneThatIsSkipped) {
    Node& scene = Play(R"({"Type": "ConstantShakeClip", "Duration": 9, "ShakeName": "quake"})");
    EXPECT_TRUE(ShakesWithin(0.1f));
    // Long before the clip's own end at 9 s, so that only the scene's end can stop the shake.
    scene.Destroy();
    ShakesWithin(0.4f);
    EXPECT_FALSE(ShakesWithin(0.1f));
}

TEST_F(Cutscene, SourceTakesTheScaleOfTargetWhileBothExist) {
    Node& scene = Play(R"({"Type": "ScaleClip", "Duration": 9, "Source": "small", "Target": "big"},
                          {"Type": "ScaleClip", "Duration": 9, "Source": "big"})");
    scene.Find("big")->Scale = {3, 2};
    RunFrames(1);
    EXPECT_EQ(scene.Find("small")->Scale, Vector2(3, 2));

    // Leaves the first clip without its target and the second without its source.
    scene.Find("big")->Destroy();
    RunFrames(2);
    EXPECT_EQ(scene.Find("small")->Scale, Vector2(3, 2));
}

}  // namespace
}  // namespace tavro
