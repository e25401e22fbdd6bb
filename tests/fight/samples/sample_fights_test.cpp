/*
 * Plays each sample fight in several ways and demands the same hash at every tick and the same
 * result. The played run yields frames, which FramesText turns into text for a server check, and a
 * replay file, which is played back. A second test checks the stored frames file against a new
 * play and the expected winner. The log is watched throughout, so a warning or an error fails a
 * test even when the runs agree.
 */
#include "support/sample_fights.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/file.h"
#include "core/json.h"
#include "fight/framework/records/fight_result.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/replay_file.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tavro {

// gtest finds this through the namespace of its argument, so it stays outside the unnamed one. The
// test names come from it too, so each Name must be unique and hold only letters, digits and
// underscores.
void PrintTo(const SampleFight& fight, std::ostream* out) { *out << fight.Name; }

namespace {

using testing::IsEmpty;

/// Without the members that have their default values.
Json CompactJson(const PlayerInput& input) {
    const Json defaults = ParseJson(ToJson(PlayerInput{}));
    Json json = ParseJson(ToJson(input));
    // Walks the defaults and erases from the other object, so the loop's iterators stay valid.
    for (const auto& [key, value] : defaults.items()) {
        if (json[key] == value) json.erase(key);
    }
    return json;
}

/// The text of a frames file, with a frame on each line.
std::string FramesText(const FightServer::Frames& frames) {
    std::string text = "[";
    for (const auto& frame : frames) {
        Json inputs = Json::array();
        for (const auto& input : frame->Inputs) inputs.push_back(CompactJson(*input));
        // The first frame is known by its pointer and gets no comma. Without frames the text is
        // still an empty JSON array.
        text += frame == frames.front() ? "\n" : ",\n";
        text += Json{{"Tick", frame->Tick}, {"Inputs", inputs}}.dump();
    }
    return text + "\n]\n";
}

void ExpectSameFight(const FightRun& run, const FightRun& played, std::string_view what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(FirstDifferingTick(run.Hashes, played.Hashes), std::nullopt);
    EXPECT_EQ(ToJson(run.Result), ToJson(played.Result));
}

class SampleFightTest : public testing::TestWithParam<SampleFight> {
protected:
    void TearDown() override {
        EXPECT_THAT(m_Log.Messages(LogLevel::Warning), IsEmpty());
        EXPECT_THAT(m_Log.Messages(LogLevel::Error), IsEmpty());
    }

    const SampleFight& Fight = GetParam();

private:
    LogCapture m_Log;
};

TEST_P(SampleFightTest, PlayCheckAndPlaybackAgreeAtEveryTick) {
    const TemporaryFolder folder;
    const FightRun played = Fight.Play((folder / "fight").string());
    ASSERT_THAT(played.Frames, testing::Not(IsEmpty()));

    // Goes through text on purpose: the members that CompactJson dropped must come back as their
    // defaults, or the hashes part.
    ExpectSameFight(Fight.Check(FightServer::ConvertJsonToFrames(FramesText(played.Frames))), played, "the check");
    ExpectSameFight(PlayBack(LoadReplayFile(folder / "fight.replay")), played, "the playback");
    EXPECT_NE(FirstDifferingTick(Fight.Check({}).Hashes, played.Hashes), std::nullopt) << "the inputs must matter";
}

TEST_P(SampleFightTest, ItsFramesFileWinsAsAutoFightDoes) {
    const FightRun played = Fight.Play();
    // Written before LoadFrames below, so a recording run checks the frames it has just stored.
    if (std::getenv("TAVRO_RECORD_FRAMES")) WriteFile(Fight.FramesFile(), FramesText(played.Frames));

    const FightRun checked = Fight.Check(Fight.LoadFrames());
    EXPECT_EQ(checked.Result->VictoryTeam, Fight.VictoryTeam);
    ExpectSameFight(checked, played, "after a change to a row, record the frames anew: see sample/README.md");
}

INSTANTIATE_TEST_SUITE_P(Each, SampleFightTest, testing::ValuesIn(SampleFights), testing::PrintToStringParamName());

}  // namespace
}  // namespace tavro
