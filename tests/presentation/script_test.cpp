/*
 * Drives fights from Lua through the bindings, from building the services to shutdown, and checks
 * the result from C++. The fixture hands the plan's setup data to the script as the global SetUp
 * and defines StartFight, which the tests call with the container they want. Starting takes
 * several frames, so the fight tests wait for IsSimulating before they look at it.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/screen/camera_component.h"
#include "app/utility/asset_utility.h"
#include "core/json.h"
#include "hotupdate/bindings/bindings.h"
#include "hotupdate/config/game_config_component.h"
#include "platform/engine/drawing/camera.h"
#include "support/client/shown_fight.h"

namespace tavro {
namespace {

using testing::IsEmpty;

struct ScriptedFight : testing::Test, ShownFight {
    ScriptedFight() {
        Launch();
        // Loading is not immediate; the two frames after it give the row time to arrive.
        GameEntry::GameConfig->LoadConfigInfo(InfoKind::LevelInfo, TestFight::LevelId, {}, {});
        RunFrames(2);
        RunScript("return _G").Set("SetUp", Plan.Settings.ConstData);
        // The settings must be filled in before DoAwake and DoStart, and the logic must have
        // started before the fight takes it over.
        RunScript(R"(
            Fight = GameEntry.Fight
            function StartFight(services, isReal)
                local settings = services:GetService(IConstStateService)
                settings.UpdateDeltaTime = 30
                settings.ConstData = SetUp
                local logic = GameLogic.new()
                logic:DoAwake(services)
                logic:DoStart()
                Fight:StartFight(logic, isReal)
            end)");
    }
};

TEST_F(ScriptedFight, IsStartedSteeredSlowedAndEnded) {
    RunScript(R"(
        assert(Fight:GetLogicService(IInputService) == nil and Fight.GameView == nil)
        Fight:InitEnemyAttribute({[7] = {}})
        StartFight(UnityGameServicesContainer.new(), true))");
    ASSERT_TRUE(RunUntil([&] { return Fight().IsSimulating(); }));
    EXPECT_NE(Fight().GetEnemyAttribute(7), nullptr);

    RunScript(R"(
        Fight:SetGuideOp(GuideOp.Move, function() HasMoved = true end)
        Fight:MoveCallback(1, 2)
        assert(HasMoved and Fight:IsInRealFight() and Fight.PingVal == 0)
        assert(Fight:GetLogicService(IConstStateService).UpdateDeltaTime == 30)
        World, View = Fight:GetLogicWorld(), Fight.GameView
        local half = AnimationCurve.new({Keys = {{Time = 0, Value = 0.5}}})
        View:StartSpeedChange(0.1, half, 1, function() Fight:ShutdownFight() end))");
    // A position is packed as x * 3000 + y, so (1, 2) becomes 3002.
    EXPECT_EQ(Fight().GetLogicService<IInputService>()->GetPlayerInput()->MovePos, 3002);
    RunTicks(1);
    EXPECT_EQ(App->Engine.Time.Scale, 0.5f);

    // The end of the speed change calls ShutdownFight from within the view's own update. The time
    // scale must be back at 1 afterwards, and the script still holds both objects: a call on the
    // old view must do no harm, while the world counts as dead.
    RunTicks(5);
    EXPECT_FALSE(Fight().IsInFight());
    EXPECT_EQ(App->Engine.Time.Scale, 1);
    RunScript("View:ShowWing(true); assert(not IsAlive(World))");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ScriptedFight, MayBeAPreview) {
    // The texture is set before the fight starts, and the preview camera must take over its size
    // of 8 by 4.
    RunScript(R"(
        local services = AnimServicesContainer.new()
        services:GetService(AnimViewService).RenderTexture = Texture.MakeRenderTarget(8, 4)
        StartFight(services, false))");
    ASSERT_TRUE(RunUntil([&] { return Fight().IsSimulating(); }));
    EXPECT_EQ(GameEntry::Camera->AnimCamera->PixelSize(), Vector2(8, 4));
}

TEST_F(ScriptedFight, TakesItsDifficultyInTheOrderOfTheFields) {
    const auto difficulty = RunScript(R"(
        local values = {}
        for value = 1, 24 do values[value] = value end
        return FightComponent.ConvertDifficulty(table.unpack(values)))")
                                .As<LevelDifficultyData>();

    // Each argument equals its place, so two swapped fields would show. The first 19 come back
    // unchanged, the last five times 1000: the 20th as 20000. The final count catches a field that
    // is missing or added.
    int32_t place = 0;
    for (const Json& value : Json::parse(ToJson(difficulty))) {
        ++place;
        EXPECT_EQ(value, place <= 19 ? place : place * 1000);
    }
    EXPECT_EQ(place, 24);
}

TEST_F(ScriptedFight, HasCutScenesThatTheScriptMayDestroy) {
    WriteAsset("scene.prefab", "{}");
    // Lua's own error function fills the last two arguments of PlayVideo, so a call to either
    // would raise an error and be noticed below.
    RunScript(R"(
        GameEntry.Resource:LoadAsset('scene.prefab', function(prefab)
            Scene = GameEntry.Video:InstantiateTimeline(prefab)
        end)
        GameEntry.Video:PlayVideo(nil, 'folder', 'film', false, true, false, error, error))");
    RunFrames(2);
    RunScript("Scene:Destroy(); assert(not IsAlive(Scene))");
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace tavro
