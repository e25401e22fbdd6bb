/*
 * Tests how JSON configuration assets are loaded, looking at the result from both Lua and C++. The
 * fixture writes a few assets before the launch; LoadAll then starts a script that counts finish
 * events, requests the overviews and runs the frames that loading takes. Single rows load on
 * request, and local sound overrides live in the settings, which is why they survive a second
 * LoadAll.
 */
#include "app/audio/audio_component.h"
#include "fight/framework/records/enemy_info.h"
#include "hotupdate/config/game_config_component.h"
#include "platform/framework/setting_store.h"
#include "script_test_fixture.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class Config : public ScriptTest {
protected:
    // Defaults for the tests. To try a faulty text, a test writes the same name again ahead of
    // LoadAll.
    Config() {
        Write("FightOverview", R"({"FightConfig": {}})");
        Write("OtherOverview", R"({"AssistSkillCurve": {"Keys": [{"Time": 0, "Value": 1}, {"Time": 1, "Value": 3}]}})");
        Write("SoundOverview", R"({"SoundList": [{"SoundId": 1, "FileName": "hit"}, {"SoundId": 2}]})");
        Write("Enemy/Enemy_7", R"({"EnemyInfo": {"EnemyId": 7}})");
    }

    void Write(const std::string& name, std::string_view text) {
        app.WriteAsset("Assets/GameMain/TavroRes/GameConfigs/" + name + ".asset", text);
    }

    /// Launches, and asks twice in a row for the overviews.
    GameConfigComponent& LoadAll() {
        // Subscribing before the request makes sure that no finish event is missed. Each launch
        // sets the count back to 0.
        Start(R"(
            Config, Finishes = GameEntry.GameConfig, 0
            GameEntry.Event:Subscribe(LoadGameConfigFinishEventArgs.EventId, function() Finishes = Finishes + 1 end)
        )");
        Lua("Config:LoadAllGameConfig() Config:LoadAllGameConfig()");
        app.RunFrames(3);
        return *GameEntry::GameConfig;
    }

    int FinishesAfterARepeat() {
        Lua("Config:LoadAllGameConfig()");
        app.RunFrames(3);
        return Eval<int>("Finishes");
    }
};

TEST_F(Config, FinishesOnceTheLastOverviewIsInAndAgainOnARepeat) {
    EXPECT_NE(LoadAll().GetFightConfig(), nullptr);
    // Two requests made in a row share one finish; a third, made once everything is loaded, brings
    // another.
    EXPECT_EQ(Eval<int>("Finishes"), 1);
    EXPECT_EQ(FinishesAfterARepeat(), 2);
    // Halfway between the keys (0, 1) and (1, 3) the curve gives 1 + 0.5 * 2 = 2.
    EXPECT_FLOAT_EQ(Eval<float>("Config:GetOtherOverview().AssistSkillCurve:Evaluate(0.5)"), 2);
}

TEST_F(Config, NeverFinishesAfterAnOverviewHasFailed) {
    Write("SoundOverview", R"({"SoundList": [{"SoundId": 1}, {"SoundId": 1}]})");
    // A duplicate id rejects the whole overview, so not even the first row of sound 1 can be
    // found. The repeat logs no second error.
    EXPECT_EQ(LoadAll().GetSoundInfo(1), nullptr);
    EXPECT_EQ(FinishesAfterARepeat(), 0);
    EXPECT_THAT(app.Errors(),
                ElementsAre("加载GameConfig配置失败 'Assets/GameMain/TavroRes/GameConfigs/SoundOverview.asset' "
                            "message 'the sound 1 is listed twice'."));
}

TEST_F(Config, LoadsRowsOneByOneAndLetsThemGo) {
    Write("Enemy/Enemy_8", "{}");
    GameConfigComponent& config = LoadAll();
    // Success is noted as the id and failure as its negative. Row 8 has an asset without an
    // EnemyInfo, and row 9 has no asset.
    Lua(R"(
        Seen = {}
        function Load(id)
            Config:LoadConfigInfo(EnemyInfo, id, function() Seen[#Seen + 1] = id end, function() Seen[#Seen + 1] = -id end)
        end
        Load(7) Load(7) Load(8) Load(9)
        assert(#Seen == 0 and not Config:HasInfo(EnemyInfo, 7))
    )");
    app.RunFrames(2);
    // The row is loaded by now, so its callback runs without another frame: that is the last 7 in
    // the list.
    Lua("Load(7) assert(Config:GetInfo(EnemyInfo, 7).EnemyId == 7 and not Config:HasInfo(HeroInfo, 7))");
    EXPECT_THAT(Eval<std::vector<int>>("Seen"), ElementsAre(7, 7, -8, -9, 7));

    // This pointer keeps the row usable after the unloading, while a new lookup finds nothing and
    // logs the third error.
    const auto inUse = config.GetInfo<EnemyInfo>(7);
    config.UnloadAllConfig(InfoKind::EnemyInfo);
    EXPECT_EQ(inUse->GetId(), 7);
    EXPECT_EQ(config.GetInfo<EnemyInfo>(7), nullptr);
    EXPECT_THAT(app.Errors(), ElementsAre(HasSubstr("Enemy/Enemy_8.asset"), StartsWith("加载GameConfig配置失败"),
                                          "没有找到id:7的EnemyInfo配置"));
}

TEST_F(Config, SoundOverridesOutliveARestartUntilTheyAreCleared) {
    EXPECT_EQ(LoadAll().GetSoundInfo(1)->FileName, "hit");
    // The script changes a row of its own: the component's row still has the volume 1 afterwards.
    Lua("Row = Config:GetSoundInfoList()[1] Row.MultiVolume = 0.5");
    EXPECT_EQ(GameEntry::GameConfig->GetSoundInfo(1)->MultiVolume, 1);
    Lua("Config:SaveLocalSoundInfo(Row) Config:SaveLocalAudioMode(true)");
    // An override that cannot be read must leave sound 2 as the overview gives it.
    GameEntry::Setting->SetString("Local_SoundInfo_Id2", "damaged");

    GameConfigComponent& config = LoadAll();
    EXPECT_EQ(config.GetSoundInfo(1)->MultiVolume, 0.5f);
    EXPECT_EQ(config.GetSoundInfo(2)->SoundId, 2);
    EXPECT_EQ(config.GetSoundInfo(3), nullptr);
    EXPECT_TRUE(GameEntry::Audio->IsLocalAudio);

    Lua("Config:ClearLocalSoundInfo() Config:SaveLocalAudioMode(false)");
    EXPECT_EQ(config.GetSoundInfo(1)->MultiVolume, 1);
    for (const char* key : {"Local_SoundInfo_Flag", "Local_SoundInfo_Id1", "Local_SoundInfo_Path"}) {
        EXPECT_FALSE(GameEntry::Setting->HasSetting(key)) << key;
    }
}

TEST(SoundInfo, ChoosesItsFileByWeight) {
    NullBackend backend;
    const Engine engine(backend);
    SoundInfo sound{.FileName = "plain", .RandomPlayList = {{"rare", 1}, {"never", 0}, {"common", 3}}};
    std::map<std::string, int> counts;
    // The weights 1, 0 and 3 add up to 4, so `common` is expected in 3/4 of the draws, 3000 times.
    // The standard deviation is about 27, which puts the margin of 200 far outside chance.
    for (int draw = 0; draw < 4000; ++draw) ++counts[sound.GetFileName()];
    EXPECT_EQ(counts.size(), 2);
    EXPECT_NEAR(counts["common"], 3000, 200);

    // With a total weight of 0 there is nothing to draw, and FileName is used.
    sound.RandomPlayList = {{"never", 0}};
    EXPECT_EQ(sound.GetFileName(), "plain");
}

}  // namespace
}  // namespace tavro
