#include <gtest/gtest.h>

#include <string>

#include "platform/framework/setting_store.h"
#include "support/client/app_run.h"
#include "support/sample_fights.h"

namespace tavro {
namespace {

/// The sample's own script, started as its command line starts it.
struct SampleGame : testing::Test, AppRun {
    SampleGame() { UseSampleContent(); }

    /// Starts the client with one of the settings that the command line gives the script.
    void StartWith(const std::string& setting, const std::string& value) {
        Assemble();
        App->Framework.Get<SettingStore>().SetString(setting, value);
        App->Start();
    }

    /// The tip over the fight, once it has one.
    std::string Tip() {
        const auto tip = [&] { return App->Ui.Root().FindChild("Hud/tip"); };
        if (!RunUntil([&] { return tip() && !tip()->Text().empty(); }, 0.03f)) return "no tip was shown";
        return tip()->Text();
    }
};

TEST_F(SampleGame, TellsAPlayerHowToSteer) {
    StartWith("Launch.Fight", "level");
    EXPECT_EQ(Tip(), "Drag or use the arrow keys to move.\nShoot capsules open for skill balls.");
}

TEST_F(SampleGame, TellsAReplayForWhatItIs) {
    SampleFights[0].Play((Settings.Engine.PersistentFolder / "Replay" / "level").string());
    StartWith("Launch.Replay", "level");
    EXPECT_EQ(Tip(), "A replay of a saved fight.");
}

}  // namespace
}  // namespace tavro
