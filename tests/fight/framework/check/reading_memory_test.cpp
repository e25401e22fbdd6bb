#include <fstream>

#include "core/gzip.h"
#include "core/json.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/check/fight_server.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/records/prop_info.h"
#include "support/expectations.h"
#include "support/heap_peak.h"
#include "support/test_files.h"

namespace tavro {
namespace {

std::string Zeros(size_t count) {
    std::string zeros = "0";
    for (size_t i = 1; i < count; ++i) zeros += ",0";
    return zeros;
}

TEST(ReadingMemory, FramesKeepOnlyWhatTheirRecordsTake) {
    const std::string frames = R"([{"Tick":1,"Inputs":[{"MovePos":5}],"x":[)" + Zeros(500'000) + "]}]";
    FightServer::Frames read;
    // The text itself is held before, and a list of half a million numbers would take 8 MB.
    EXPECT_LT(PeakBytesOf([&] { read = FightServer::ConvertJsonToFrames(frames); }), 64u << 10);
    EXPECT_EQ(read.at(0)->Inputs.at(0)->MovePos, 5);
}

std::string Frames(std::string_view frame, size_t count) {
    std::string frames = "[";
    for (size_t i = 0; i < count; ++i) frames.append(i ? "," : "").append(frame);
    return frames + "]";
}

TEST(ReadingMemory, FramesAreRefusedAtTheFirstPastTheirNumberOrThatCannotBePlayed) {
    EXPECT_EQ(FightServer::ConvertJsonToFrames(Frames(R"({"Inputs":[]})", 54'001)).size(), 54'001u);
    const std::string tooMany = Frames(R"({"Inputs":[]})", 200'000);
    // Some 40 bytes a frame as it is read, and a long list holds about twice its elements at its peak: all 200,000
    // would take 16 MB, and as many again once they are made frames.
    EXPECT_LT(PeakBytesOf([&] {
                  EXPECT_ERROR(FightServer::ConvertJsonToFrames(tooMany), LimitError,
                               "the number of frames: 54002 is more than 54001");
              }),
              8u << 20);
    const auto peakOfRefusing = [](const std::string& frames, std::string_view message) {
        return PeakBytesOf([&] { EXPECT_ERROR(FightServer::ConvertJsonToFrames(frames), DataError, message); });
    };
    EXPECT_LT(peakOfRefusing(Frames("{}", 300'000), "[0]: Inputs is missing"), 64u << 10);
    const std::string nulls = R"([{"Inputs":[]},)" + Frames(R"({"Inputs":[null]})", 300'000).substr(1);
    EXPECT_LT(peakOfRefusing(nulls, "[1]: Inputs holds a null"), 64u << 10);
}

// The packer reads a content folder's assets, which hold their row under one key.
TEST(ReadingMemory, AnAssetKeepsOnlyItsRow) {
    const std::string extra = Format(R"("Extra":[{0}])", ReplaceAll(Zeros(300'000), "0", "{}"));
    const std::string asset = "{" + extra + R"(,"PropInfo":{"PropId":9,)" + extra + "}," + extra + "}";
    std::shared_ptr<const BaseInfo> row;
    // As a document, each of the 900,000 empty objects would take some 64 bytes.
    EXPECT_LT(PeakBytesOf([&] { row = ParseRowAsset(InfoKind::PropInfo, asset); }), 64u << 10);
    EXPECT_EQ(row->GetId(), 9);

    // A repeated key counts as though the earlier ones were absent.
    const auto again = ParseRowAsset(InfoKind::PropInfo, R"({"PropInfo":{"PropId":3,"PropName":"a"},"PropInfo":{}})");
    EXPECT_EQ(again->GetId(), 0);
    EXPECT_EQ(static_cast<const PropInfo&>(*again).PropName, "");
    const std::pair<std::string, std::string> refused[] = {
        {"[]", "PropInfo is missing"},
        {"5", "PropInfo is missing"},
        {R"({"Other":{"PropInfo":{}}})", "PropInfo is missing"},
        {R"({"PropInfo":{"PropId":true}})", "PropInfo.PropId: expected a 32-bit integer"},
        {R"({"PropInfo":[]})", "PropInfo: expected"},
        {R"({"PropInfo":{}})" + std::string(" }"), "malformed JSON"},
    };
    for (const auto& [text, message] : refused)
        EXPECT_ERROR(ParseRowAsset(InfoKind::PropInfo, text), DataError, message);
}

TEST(ReadingMemory, FramesKeepOnlyTheInputsThatTheFightsPlayersCanSend) {
    std::string inputs = R"({"MovePos":1})";
    for (int32_t i = 1; i < 256; ++i) inputs += Format(R"(,{{"PlayerIndex":{0},"MovePos":1}})", i % 3);
    std::string frames = "[";
    for (int32_t tick = 0; tick < 400; ++tick)
        frames += Format(R"({0}{{"Tick":{1},"Inputs":[{2}]}})", tick ? "," : "", tick, inputs);
    frames += "]";
    const int32_t onePlayer[] = {0};
    FightServer::Frames read;
    // Each input kept would take about 64 bytes: 400 frames of 256 would take more than 6 MB.
    EXPECT_LT(PeakBytesOf([&] { read = FightServer::ConvertJsonToFramesFor(frames, onePlayer); }), 256u << 10);
    ASSERT_EQ(read.size(), 400u);
    EXPECT_EQ(read.back()->Inputs.size(), 1u);
}

TEST(ReadingMemory, ASetUpKeepsOnlyWhatItsReaderLooksAt) {
    const std::string hero = R"({"HeroId":3,"x":[)" + Zeros(200'000) + R"(],"FightAttrs":[{"Type":1,"x":[)" +
                             Zeros(200'000) + R"(],"Value":5000}]})";
    const std::string setUp = R"({"LevelId":[)" + Zeros(200'000) + R"(],"y":{"z":[)" + Zeros(200'000) +
                              R"(]},"TeamList":[{"Players":[{"HeroList":[)" + hero + "]}]}]}";
    // The wrong kind of LevelId is refused, and for its kind alone.
    EXPECT_ERROR(FightServer::ConvertJsonToFightConstData(setUp), DataError, "LevelId: expected a 32-bit integer");
    const std::string accepted = ReplaceAll(setUp, R"("LevelId":[)", R"("Other":[)");
    std::shared_ptr<FightConstData> read;
    EXPECT_LT(PeakBytesOf([&] { read = FightServer::ConvertJsonToFightConstData(accepted); }), 256u << 10);
    EXPECT_EQ(read->TeamList.at(0)->Players.at(0)->HeroList.at(0)->HeroId, 3);
    EXPECT_EQ(read->TeamList.at(0)->Players.at(0)->HeroList.at(0)->AttrDic.ValueOr(1, {}), LFloat::Raw(5));
}

// A few bytes of each would take a hundred or more in a document.
TEST(ReadingMemory, ASetUpHoldsOnlyItsRecords) {
    const auto peakOf = [](const std::string& setUp) {
        return PeakBytesOf([&] {
            try {
                (void)FightServer::ConvertJsonToFightConstData(setUp);
            } catch (const DataError&) {
            }
        });
    };
    const auto repeated = [](std::string_view piece, size_t count) {
        std::string text(piece);
        for (size_t i = 1; i < count; ++i) text.append(",").append(piece);
        return text;
    };
    const std::string props = R"({"LootData":{"PassProps":[)" + repeated(R"({"Id":1,"Num":2})", 60'000) + "]}}";
    // Eight bytes a prop, and a long list holds about twice its elements at its peak.
    EXPECT_LT(peakOf(props), 1u << 20);
    // Refused at its last byte, and never built to more than it would have been.
    EXPECT_LT(peakOf(props.substr(0, props.size() - 1)), 1u << 20);
    // The teams past the second are refused as they come.
    EXPECT_LT(peakOf(R"({"TeamList":[)" + repeated("{}", 300'000) + "]}"), 16u << 10);
    // A hero's reported attributes are taken into its map as each arrives.
    const std::string attributes = R"({"TeamList":[{"Players":[{"HeroList":[{"FightAttrs":[)" +
                                   repeated(R"({"Type":1,"Value":5000})", 50'000) + "]}]}]}]}";
    EXPECT_LT(peakOf(attributes), 64u << 10);
    EXPECT_EQ(FightServer::ConvertJsonToFightConstData(attributes)
                  ->TeamList[0]
                  ->Players[0]
                  ->HeroList[0]
                  ->AttrDic.ValueOr(1, {}),
              LFloat::Raw(5));
}

/// Writes a content folder of `count` small level rows, each of a few hundred bytes, and answers how many bytes its
/// files take.
size_t WriteSmallLevelRows(const std::filesystem::path& folder, int32_t count) {
    const std::filesystem::path configs = folder / "Assets/GameMain/TavroRes/GameConfigs";
    size_t bytes = 0;
    std::filesystem::create_directories(configs / "Level");
    // Without WriteFile's wait for the disk, which ten thousand files would take long over.
    const auto write = [&](const std::filesystem::path& file, const std::string& text) {
        std::ofstream(configs / file, std::ios::binary) << text;
        bytes += text.size();
    };
    write("FightOverview.asset", R"({"FightConfig": {"LootCoinPropId": 4}})");
    write("EnemyAttributes.json", "{}");
    for (int32_t id = 1; id <= count; ++id) {
        write(Format("Level/Level_{0}.asset", id), Format(R"({{
  "LevelInfo": {{
    "LevelId": {0},
    "LevelName": "Level {0}",
    "MusicId": 10002,
    "BackgroundId": 2,
    "LevelSpecialMode": 1,
    "BlockList": [{{"BlockLength": 3000, "PassType": 6, "BlockPartList": [{{}}]}}]
  }}
}}
)",
                                                          id));
    }
    return bytes;
}

// Each row is written with every field, so the configuration's text takes a few times the rows' own; as a document it
// would take some thirty times, and the rows as many again when they are read back.
TEST(ReadingMemory, PackingManySmallRowsHoldsAFewTimesWhatItReads) {
    const TemporaryFolder folder;
    const size_t read = WriteSmallLevelRows(folder.Path, 10'000);
    PackedContent packed;
    EXPECT_LT(PeakBytesOf([&] { packed = PackContentFolder(folder.Path); }), 4 * read);
    EXPECT_EQ(packed.Rows, 10'000u);
    const auto config = UnpackServerConfig(packed.Bytes);
    ASSERT_EQ(config->InfoList.size(), 10'000u);
    EXPECT_EQ(config->InfoList.back()->GetId(), 10'000);
    EXPECT_EQ(config->FightConfig->LootCoinPropId, 4);
}

TEST(ReadingMemory, APackedConfigurationHoldsLittleMoreThanItsUnpackedBytes) {
    const std::string json = R"({"FightConfig":{},"x":[)" + Zeros(1'000'000) + "]}";
    const std::string packed = Gzip(json);
    // The text is unpacked into a string of the length that the stream states: grown by doubling, it would for a
    // moment hold three times that.
    EXPECT_LT(PeakBytesOf([&] { (void)UnpackServerConfig(packed); }), json.size() + (64 << 10));

    EXPECT_ERROR(UnpackServerConfig(Gzip(std::string((64 << 20) + 1, ' '))), DataError,
                 "holds more than 67108864 bytes");
}

}  // namespace
}  // namespace tavro
