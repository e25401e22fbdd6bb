/*
 * Tests music and sounds through a backend that records each voice instead of playing it. The
 * fixture writes a sound table and small files in both the packed and the local folder, then
 * launches the app and loads the table. Tests make requests, let a frame finish the loads through
 * `Started`, and compare the names of the new voices. Intervals are tested by setting the engine's
 * clock by hand.
 */
#include "app/audio/audio_component.h"
#include "app/constant.h"
#include "app/sdk/sdk_component.h"
#include "app/shell_fixture.h"
#include "app/utility/asset_utility.h"
#include "hotupdate/config/config_assets.h"
#include "hotupdate/config/game_config_component.h"
#include "platform/framework/setting_store.h"

namespace tavro {
namespace {

constexpr int32_t Shot = 1;
constexpr int32_t Calm = 5;
constexpr int32_t Battle = 7;
constexpr int32_t Missing = 8;
constexpr int32_t Coin = 137;

struct Audio : ShellTest {
    Audio() {
        // Sound `Missing` has a row but no file in either folder, so its lookup succeeds and its
        // load fails. Rows 139 to 141 serve the climbing coins.
        const SoundOverview sounds{{
            {.SoundId = Shot, .FileName = "shot", .IntervalTime = 125, .MultiVolume = 0.5f},
            {.SoundId = Calm, .FileName = "calm"},
            {.SoundId = Battle, .FileName = "battle"},
            {.SoundId = Missing, .FileName = "missing"},
            {.SoundId = Coin, .FileName = "coin1", .IntervalTime = 50},
            {.SoundId = 139, .FileName = "coin2", .IntervalTime = 9000},
            {.SoundId = 140, .FileName = "coin3", .IntervalTime = 9000},
            {.SoundId = 141, .IntervalTime = 300},
        }};
        WriteAsset(AssetUtility::GetGameConfigOverviewAsset("SoundOverview", false), ToJson(sounds));
        for (const char* name :
             {"Sound/shot", "Sound/calm", "Sound/coin1", "Sound/coin2", "Sound/coin3", "Music/calm", "Music/battle"}) {
            WriteAsset(Format("Assets/GameMain/TavroRes/Audio/{0}.mp3", name), "packed");
            WriteFile(Folder / Format("data/StreamingAssets/Audios/{0}.mp3", name), "local");
        }
        LaunchToScript();
        GameEntry::GameConfig->LoadAllGameConfig();
        RunFrames(2);
        // The launch has moved the clock and may have logged lines. Both are cleared so that a
        // test sees only its own times and errors.
        App->Engine.Time.Elapsed = 0;
        Logs.Lines.clear();
    }

    static AudioComponent& Player() { return *GameEntry::Audio; }

    /// Lets the loads finish, and gives the clips that have started since the last time.
    Texts Started() {
        RunFrames(1, 0);
        Texts names;
        // `Heard` is kept between calls, so a voice is reported once, however often a test asks.
        for (; Heard < Backend.Voices.size(); ++Heard) {
            const NullBackend::Voice& voice = Backend.Voices[Heard];
            const std::string name = ReplaceAll(voice.ClipName, "Assets/GameMain/TavroRes/Audio/", "");
            // The suffix gives way to the loop flag: "Music/calm.mp3" becomes "Music/calm loop" or
            // "Music/calm".
            names.push_back(ReplaceAll(name, ".mp3", voice.Loop ? " loop" : ""));
        }
        return names;
    }
    void PlayAt(double seconds, int32_t soundId) {
        App->Engine.Time.Elapsed = seconds;
        Player().PlaySound(soundId);
    }

    size_t Heard = 0;
};

TEST_F(Audio, MusicPlaysOnceAndComesBackAfterAStop) {
    Player().PlayMusic(Calm, true);
    // Asking for the music that is already wanted does nothing, not even to its loop flag, so one
    // looping voice is expected.
    Player().PlayMusic(Calm, false);
    EXPECT_THAT(Started(), ElementsAre("Music/calm loop"));
    Player().StopMusic();
    EXPECT_FALSE(Backend.Voices.at(0).Playing);
    // The id is only a fallback: the stopped music comes back first, with its own loop flag. The
    // next call has none left to bring back and plays `Battle`.
    Player().ResumeMusic(Battle, false);
    EXPECT_THAT(Started(), ElementsAre("Music/calm loop"));
    Player().ResumeMusic(Battle, false);
    EXPECT_THAT(Started(), ElementsAre("Music/battle"));
}

TEST_F(Audio, TheSwitchesSilenceAllButASoundAskedForByFile) {
    GameEntry::Setting->SetBool(Constant::Setting::Music, false);
    GameEntry::Setting->SetBool(Constant::Setting::Sound, false);
    Player().PlayMusic(Calm, true);
    Player().PlaySound(Shot);
    Player().PlaySoundByFileName("coin1", 1);
    EXPECT_THAT(Started(), ElementsAre("Sound/coin1"));

    GameEntry::Setting->SetBool(Constant::Setting::Music, true);
    // Music asked for while the switch was off was remembered, so it can be resumed even without a
    // fallback id.
    Player().ResumeMusic(0, false);
    EXPECT_THAT(Started(), ElementsAre("Music/calm loop"));
}

TEST_F(Audio, MusicThatIsNoLongerWantedWhenItArrivesIsDropped) {
    for (const bool isLocal : {false, true}) {
        Player().IsLocalAudio = isLocal;
        Player().PlayMusic(Calm, false);
        // No frame runs between the two requests, so the first clip arrives when the second is
        // already wanted.
        Player().PlayMusic(Battle, false);
        EXPECT_THAT(Started(), ElementsAre("Music/battle")) << isLocal;
        Player().StopMusic();
    }
    Player().PlayMusic(Calm, false);
    // The three voices are `Battle` from each round and this `Calm`.
    EXPECT_EQ(Backend.Voices.size(), 3u) << "the dropped local file was cached, and so starts at once";
}

TEST_F(Audio, ALocalMusicAndASoundOfOneNameAreTwoClips) {
    Player().IsLocalAudio = true;
    Player().PlayMusic(Calm, false);
    // The stop comes before the load has finished, so no voice starts, but the clip may be cached
    // by then. The sound of the same name must not be given it.
    Player().StopMusic();
    EXPECT_THAT(Started(), IsEmpty());
    Player().PlaySoundByFileName("calm", 1);
    EXPECT_THAT(Started(), ElementsAre("Sound/calm"));
}

TEST_F(Audio, ASoundWaitsOutItsInterval) {
    // The second request comes 100 ms after the first and is refused. The third comes exactly 125
    // ms after it and plays, so the limit is inclusive and a refused request doesn't restart the
    // wait. Both 1.0 and 1.125 are exact in binary, so rounding can't blur the limit.
    for (const double seconds : {1.0, 1.1, 1.125}) PlayAt(seconds, Shot);
    EXPECT_THAT(Started(), ElementsAre("Sound/shot", "Sound/shot"));
    EXPECT_EQ(Backend.Voices.at(0).Volume, 0.5f);
}

TEST_F(Audio, CoinsInQuickSuccessionClimb) {
    // The request at 0.01 falls within the coin's 50 ms and is dropped. Those at 0.1 and 0.2 climb
    // to the third clip, and 0.45 stays there, in spite of that row's interval of 9000. The gap of
    // 0.55 seconds before the last one starts the climb again.
    for (const double seconds : {0.0, 0.01, 0.1, 0.2, 0.45, 1.0}) PlayAt(seconds, Coin);
    EXPECT_THAT(Started(), ElementsAre("Sound/coin1", "Sound/coin2", "Sound/coin3", "Sound/coin3", "Sound/coin1"));
}

TEST_F(Audio, OnIosOnlyTheLastRequestOfAHoldPlays) {
    GameEntry::Sdk->Platform = "ios";
    Player().PlayMusic(Calm, false);
    EXPECT_THAT(Started(), ElementsAre("Music/calm"));
    for (const int32_t id : {Battle, Calm, Battle}) {
        Player().PlayMusic(id, id == Battle);
        EXPECT_THAT(Started(), IsEmpty());
    }
    // One frame has already run since the last request. These 54 and the next one pass in silence,
    // and the one after that starts the music, so a change to the length of the hold shows up
    // here.
    RunFrames(54);
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_THAT(Started(), ElementsAre("Music/battle loop"));
}

TEST_F(Audio, WhatIsMissingIsLogged) {
    Player().PlaySound(99);
    EXPECT_THAT(Errors(), testing::Contains("加载音效配置失败，id: 99"));
    Logs.Lines.clear();
    // This id is in the table, so the error comes from the load and names the full path, unlike
    // the unknown id above.
    Player().PlayMusic(Missing, false);
    EXPECT_THAT(Started(), IsEmpty());
    Player().IsLocalAudio = true;
    Player().PlaySound(Missing);
    // The fixture did write a local Music/calm.mp3, so it is the path leading out of the sound
    // folder that has to be refused, not a missing file.
    Player().PlaySoundByFileName("../Music/calm", 1);
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("加载audio 'Assets/GameMain/TavroRes/Audio/Music/missing.mp3' 失败"),
                                      HasSubstr("sound request error: "), HasSubstr("sound request error: ")));
}

}  // namespace
}  // namespace tavro
