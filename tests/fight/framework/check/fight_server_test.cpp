/*
 * Checks the server's side of a fight: it reads a reported set-up and frames, plays them with a
 * packed configuration and returns the result as JSON, or "null" when it refuses. The first tests
 * convert set-ups and frames alone. Those on the Check fixture write a configuration file, load it
 * and run whole fights, some of which are saved as replays and read back. The last ones read a
 * content folder, the source of such a configuration. Many cases stand in pairs, one just inside a
 * limit and one just beyond it.
 */
#include "fight/framework/check/fight_server.h"

#include <sys/stat.h>

#include "core/deep_copy.h"
#include "core/file.h"
#include "core/gzip.h"
#include "core/json.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/records/fight_result.h"
#include "fight/framework/replay_file.h"
#include "support/log_capture.h"
#include "support/test_fight.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::StartsWith;

constexpr auto Raw = LFloat::Raw;

std::string FrameAt(int32_t tick) { return Format(R"({{"Tick":{0},"Inputs":[{{"MovePos":900900}}]}})", tick); }

/// The shared fixture's fight, lost after 0.3 s, as a server has it.
class Check : public ::testing::Test {
protected:
    // Set before any fight starts or is sent. The limit of 300 is ten ticks of 30, which keeps
    // each run short.
    Check() { Fight.SetUpData.LevelDefeatTime = Raw(300); }

    // The server sees the content as it is at this moment, so a test must change the content
    // before calling this. Changes to SetUpData may come later, because Run writes it out anew
    // each time.
    void Load() {
        WriteFile(Folder / "config", PackServerConfig(*Fight.Content));
        ASSERT_TRUE(Server.InitConfig(Folder / "config"));
    }

    // Gives the text "null" for a refused check, while an error inside the fight is thrown. The
    // replay path comes without its ".replay" ending.
    std::string Run(const std::string& frames, std::optional<std::string> replay = std::nullopt) {
        return Server.RunFightAndGetResultByString(1, ToJson(Fight.SetUpData), frames, replay);
    }

    // Declared first, so it is made before the other members and outlives them, catching whatever
    // they log.
    LogCapture Logged;
    TemporaryFolder Folder;
    TestFight Fight;
    FightServer Server;
};

TEST(ReportedSetUp, IsScaledCutAndRenumbered) {
    const auto setUp = FightServer::ConvertJsonToFightConstData(R"({
        "RandomSeed": -1, "BossMaxHp": 5000000000, "LootData": null, "Difficulty": {"AtkLv": 9},
        "TeamList": [{"Players": [{"PlayerIndex": 5}, {"PlayerIndex": 5, "Uin": "77"}]}, {"Players": [{
            "HeroList": [{"AttrDic": {"1": 7}, "SkillList": [{"SkillId": 3}]}, {
                "PlayerIndex": 9, "CurHp": 5000, "AttrDic": {"4": 1}, "SkillList": [{}, {}],
                "FightAttrs": [{"Type": 2, "Value": 1}, {"Type": 1, "Value": 1234567.9}, {"Type": 3}, {"Type": 5, "Value": "x"},
                               {"Type": 2, "Value": 4294967301000}],
                "FightSkills": [{"SkillId": 8, "SkillLevel": null, "SkillEffect": 4297467296, "SkillExtraValue": 1e30}]
            }]}]}]})");
    // A seed of -1 wraps round to the largest unsigned number.
    EXPECT_EQ(setUp->RandomSeed, UINT64_MAX);
    // Reported amounts are in thousandths: 5,000,000,000 becomes 5,000,000 and is not cut to 32
    // bits on the way.
    EXPECT_EQ(setUp->BossMaxHp, 5'000'000);
    // The reported 9 is not taken over.
    EXPECT_EQ(setUp->Difficulty->AtkLv, 0);
    EXPECT_EQ(setUp->TeamList[0]->Players[1]->Uin, 77);

    const FightPlayer& third = *setUp->TeamList.at(1)->Players.at(0);
    // Players are counted across the teams, whatever index was reported: two in the first team
    // make this one 2. A hero's own index, 9 below, is kept.
    EXPECT_EQ(third.PlayerIndex, 2);
    ASSERT_EQ(third.HeroList.size(), 2u);
    // Without FightAttrs the plain dictionary is used, and its values are taken as raw.
    EXPECT_THAT(third.HeroList[0]->AttrDic, ElementsAre(Pair(1, Raw(7))));
    EXPECT_EQ(third.HeroList[0]->SkillList.at(0).SkillId, 3);

    const FightHeroData& hero = *third.HeroList[1];
    EXPECT_EQ(hero.PlayerIndex, 9);
    // FightAttrs replaces the dictionary, so 4 is gone. Values are cut to 32 bits and then divided
    // by 1000: 4294967301000 leaves 5000, giving 5. That later entry overwrites the first one of
    // type 2 but keeps its place. 1234567.9 gives 1234, the text "x" gives 0, and type 3 without a
    // value is left out.
    EXPECT_THAT(hero.AttrDic, ElementsAre(Pair(2, Raw(5)), Pair(1, Raw(1234)), Pair(5, Raw(0))));
    // The two empty skills are replaced as well. The whole number 4297467296 wraps to 2500000 and
    // gives 2500, while 1e30 stops at the largest 32-bit number, 2147483647, and gives 2147483. A
    // level of null becomes 0.
    EXPECT_TRUE(DeepEquals(hero.SkillList, {{8, 0, Raw(2500), Raw(2147483)}}));

    const auto nobody = FightServer::ConvertJsonToFightConstData(R"({"TeamList": [{"Players": null}]})");
    EXPECT_TRUE(nobody->TeamList.at(0)->Players.empty());
}

TEST(ReportedSetUp, IsRefusedWhenAListWouldMakeEveryTickCostly) {
    // The star marks where the items go. The number is the largest count allowed, and the message
    // is the one for a single item more.
    const std::tuple<std::string, int32_t, std::string> lists[] = {
        {"*", 256, "players in the fight: 257 is more than 256"},
        {R"({"HeroList": [*]})", 16, "HeroList: player 0: the number of heroes of a player: 17 is more than 16"},
        {R"({"HeroList": [{"FightSkills": [*]}]})", 128,
         "FightSkills: player 0: the number of skills of a fighter: 129 is more than 128"},
        {R"({"Dragon": {"SkillList": [*]}})", 128,
         "Dragon.SkillList[128]: player 0: the number of skills of a fighter: 129 is more than 128"},
        {R"({"RuleList": [*]})", 128, "RuleList: player 0: the number of rules of a player: 129 is more than 128"},
    };
    for (const auto& [players, limit, message] : lists) {
        const std::string setUp = R"({"TeamList": [{"Players": [)" + players + "]}]}";
        std::string items = "{}";
        // Starts from one item already in place, so the loop ends with exactly the allowed number.
        for (int32_t count = 1; count < limit; ++count) items += ",{}";
        EXPECT_NO_THROW(FightServer::ConvertJsonToFightConstData(ReplaceAll(setUp, "*", items)));
        EXPECT_ERROR(FightServer::ConvertJsonToFightConstData(ReplaceAll(setUp, "*", items + ",{}")), DataError,
                     message);
    }
}

TEST(ReportedSetUp, ErrorsNameTheBadKey) {
    // 2147483648 is one more than a 32-bit integer holds. For nested values the message leads to
    // the bad item by key and index.
    const std::pair<std::string, std::string> setUps[] = {
        {"[]", "expected a FightConstData object, found an array"},
        {R"({"LevelId": 2147483648})", "LevelId: expected a 32-bit integer"},
        {R"({"PlayerCount": 257})", "PlayerCount: the number of players in the fight: 257 is more than 256"},
        {R"({"TeamList": [null]})", "TeamList[0]: expected a FightTeamData object, found null"},
        {R"({"TeamList": [{"Players": [null]}]})", "Players[0]: expected a FightPlayer object, found null"},
        {R"({"TeamList": [{"Players": [{"HeroList": [null]}]}]})",
         "Players[0].HeroList[0]: expected a FightHeroData object, found null"},
    };
    for (const auto& [json, message] : setUps)
        EXPECT_ERROR(FightServer::ConvertJsonToFightConstData(json), DataError, message);

    // An empty input list is accepted, and so is a frame without a tick: the first row complains
    // only about its second frame, where the list itself is missing.
    const std::pair<std::string, std::string> frames[] = {
        {R"([{"Inputs": []}, {"Tick": 1}])", "[1]: Inputs is missing"},
        {R"([{"Inputs": [null]}])", "[0]: Inputs holds a null"},
        {"[null]", "[0]: expected"},
        {"null", "expected an array"},
    };
    for (const auto& [json, message] : frames) EXPECT_ERROR(FightServer::ConvertJsonToFrames(json), DataError, message);
}

TEST_F(Check, GivesTheResultOfTheClientsOwnFight) {
    Load();
    Fight.Start();
    Fight.Move(300, 900);
    // The local fight runs to its end first, so that its record holds all the frames the server is
    // to replay.
    Fight.StepUntil([&] { return !Fight.Simulator().IsSimulating; });

    const std::string result = Run(ToJson(Fight.Simulator().FrameRecord));
    EXPECT_THAT(result, StartsWith(R"({"VictoryTeam":2,"TickCount":)"));
    // The texts must match to the letter, so the server's fight has to run exactly as the local
    // one did.
    EXPECT_EQ(result, ToJson(Fight.World().ProcedureSystem->FightResult));
}

TEST_F(Check, RefusesWithoutConfigurationOrPastTheTickLimit) {
    EXPECT_EQ(Run("[]"), "null");
    EXPECT_THAT(Logged.Messages(LogLevel::Error), ElementsAre("FightServer has not init"));

    Load();
    // The limit looks at the tick of the last frame alone: 99,999 may stand before it, and 54,000
    // is still allowed. At 30 thousandths a tick that is 27 minutes.
    EXPECT_NE(Run(Format("[{0},{1}]", FrameAt(99'999), FrameAt(54'000))), "null");
    EXPECT_EQ(Run(Format("[{0}]", FrameAt(54'001))), "null");
    EXPECT_THAT(Logged.Messages(LogLevel::Warning),
                ElementsAre("Fight frames too long to check.Replay:no replay path"));
}

TEST_F(Check, ABadConfigurationFileLeavesTheLastGoodOne) {
    // The text after the end of the JSON object is ignored, so this file loads and becomes the
    // good configuration that the rest of the test must not lose.
    WriteFile(Folder / "padded", Gzip(ToJson(*Fight.Content) + "padding}"));
    EXPECT_TRUE(Server.InitConfig(Folder / "padded"));

    EXPECT_FALSE(Server.InitConfig(Folder / "absent"));
    EXPECT_TRUE(Logged.Contains("file exist:False path:"));
    // A folder is no file, whatever its name.
    std::filesystem::create_directories(Folder / "folder");
    EXPECT_FALSE(Server.InitConfig(Folder / "folder"));
    EXPECT_TRUE(Logged.Contains("file exist:False path:" + (Folder / "folder").string()));
    // In turn: bytes that do not unpack, an object without its content, and a row of a type that
    // does not exist.
    for (const std::string& bytes :
         {"not gzip"s, Gzip("{}"), Gzip(R"({"FightConfig": {}, "InfoList": [{"$type": "X"}]})")}) {
        WriteFile(Folder / "bad", bytes);
        EXPECT_FALSE(Server.InitConfig(Folder / "bad"));
    }
    // Five files were refused but only three errors logged.
    EXPECT_EQ(Logged.Messages(LogLevel::Error).size(), 3u);
    // The padded configuration from the beginning is still in use.
    EXPECT_NE(Run("[]"), "null");
}

TEST_F(Check, SavesAReplayWithoutItsEmptyFrames) {
    Load();
    // The folder "a" does not exist yet, so saving has to create it.
    Run(Format("[{0}]", FrameAt(2)), Folder / "a/b");
    EXPECT_TRUE(Logged.Contains("a/b.replay' logic:00:00:"));

    const std::shared_ptr<GameReplay> replay = LoadReplayFile(Folder / "a/b.replay");
    // The fight ran on past tick 2, but only the frame with an input was stored. Frames are
    // therefore looked up by tick and not by position.
    ASSERT_EQ(replay->FrameRecord.size(), 1u);
    EXPECT_EQ(replay->GetServerFrame(2)->Inputs.at(0)->MovePos, 900900);
    // The replay carries its configuration, set-up and rows with it, so it can be played without
    // the server's file.
    EXPECT_TRUE(DeepEquals(*replay->FightConfig, Fight.Tuning));
    EXPECT_TRUE(DeepEquals(replay->ConstData->TeamList, Fight.SetUpData.TeamList));
    EXPECT_TRUE(DeepEquals(replay->EnemyAttributeDataDic, Fight.Content->EnemyAttributeDataDic));
    EXPECT_EQ(std::ranges::count(replay->InfoList, InfoKind::LevelInfo, &BaseInfo::GetKind), 1);
}

// Runs the same fight with a stated count of 1 and of 256 players while the team list stays the
// same. Comparing the state after each tick shows a difference even where the result would hide
// it.
TEST_F(Check, PlayersThatNobodyListedChangeNothing) {
    Load();
    const auto hashesAndResult = [&](int32_t playerCount) {
        Fight.SetUpData.PlayerCount = playerCount;
        std::vector<int32_t> hashes;
        // The hook refers to the local list of this call, so each call must install its own before
        // it runs the fight.
        Server.AfterTick = [&](const GameLogic& logic) { hashes.push_back(StateHash(logic)); };
        const std::string result = Run(Format("[{0}]", FrameAt(2)));
        return std::pair(hashes, result);
    };
    const auto alone = hashesAndResult(1);
    // Makes sure there is something to compare: two empty lists would be equal too. More than
    // three ticks also means that the input at tick 2 has been played.
    ASSERT_GT(alone.first.size(), 3u);
    EXPECT_EQ(hashesAndResult(256), alone);
}

TEST_F(Check, AFileThatIsNoReplayIsCalledSo) {
    // Nothing at all, plain text, JSON that lacks the rest of a replay, and the lone first byte of
    // a gzip header all give the same complaint.
    for (const std::string& bytes : {""s, "garbage\n"s, R"({"FrameRecord": []})"s, "\x1f"s}) {
        WriteFile(Folder / "other.replay", bytes);
        EXPECT_ERROR(LoadReplayFile(Folder / "other.replay"), DataError, "other.replay: it is not a replay file");
    }
}

TEST_F(Check, AReplayIsHeldToTheLimitsOfACheck) {
    Load();
    Run(Format("[{0}]", FrameAt(2)), Folder / "fight");
    const std::shared_ptr<GameReplay> saved = LoadReplayFile(Folder / "fight.replay");
    // One input object serves for many entries: the writer stores what is shared once, so a small
    // file can stand for a very long list.
    const auto input = std::make_shared<PlayerInput>();
    const std::pair<std::function<void(GameReplay&)>, std::string> cases[] = {
        {[](GameReplay& replay) { replay.ConstData->PlayerCount = 2'000'000; },
         "PlayerCount: the number of players in the fight: 2000000 is more than 256"},
        {[](GameReplay& replay) {
             auto& heroes = replay.ConstData->TeamList.at(0)->Players.at(0)->HeroList;
             // Ten thousand entries, all pointing to the same hero.
             heroes.resize(10'000, heroes.at(0));
         },
         "HeroList: the number of heroes of a player: 10000 is more than 16"},
        {[](GameReplay& replay) { replay.ConstData->TeamList.resize(3); },
         "TeamList: the number of teams: 3 is more than 2"},
        {[](GameReplay& replay) { replay.FrameRecord.at(0)->Tick = 54'001; },
         "the tick of the last frame: 54001 is more than"},
        {[&](GameReplay& replay) { replay.FrameRecord.at(0)->Inputs.resize(257, input); },
         "Inputs: the number of inputs in a frame: 257 is more than 256"},
        {[](GameReplay& replay) { replay.FrameRecord.resize(54'002, replay.FrameRecord.at(0)); },
         "FrameRecord: the number of frames: 54002 is more than 54001"},
        {[](GameReplay& replay) {
             auto& attributes = replay.ConstData->TeamList.at(0)->Players.at(0)->HeroList.at(0)->AttrDic;
             // Counts to 257, one more than a hero may have.
             for (int32_t code = 1; code <= 257; ++code) attributes.Set(code, LFloat::Raw(code));
         },
         "AttrDic: the number of attributes of a hero: 257 is more than 256"},
        // A fight plays a copy of its replay, and a copy shares nothing.
        {[&](GameReplay& replay) {
             // Each list keeps within its own limit, 256 inputs and 1,000 frames, but copied out
             // they would make 256,000 inputs. Only the total gives this replay away.
             replay.FrameRecord.at(0)->Inputs.resize(256, input);
             replay.FrameRecord.resize(1'000, replay.FrameRecord.at(0));
         },
         "claims to hold far more than its size allows"},
        // Playback would refuse these too, but only once every other item was made.
        {[](GameReplay& replay) { replay.FrameRecord.push_back(nullptr); },
         "FrameRecord: item 1 of the list is missing"},
        {[](GameReplay& replay) {
             // Put in front, so that the message has to name item 0.
             replay.FrameRecord.at(0)->Inputs.insert(replay.FrameRecord.at(0)->Inputs.begin(), nullptr);
         },
         "FrameRecord: Inputs: item 0 of the list is missing"},
        {[](GameReplay& replay) { replay.InfoList.push_back(nullptr); }, "InfoList: item"},
    };
    for (const auto& [edit, complaint] : cases) {
        // Each case edits a copy of its own, so no edit carries over to the next case or to the
        // tests on the saved replay below.
        const auto replay = DeepCopy(saved);
        edit(*replay);
        WriteFile(Folder / "edited.replay", Gzip(SerializeReplay(*replay)));
        // A limit's refusal stays a LimitError, whichever readers give it its path.
        if (complaint.find(" is more than ") != std::string::npos)
            EXPECT_ERROR(LoadReplayFile(Folder / "edited.replay"), LimitError, complaint);
        else
            EXPECT_ERROR(LoadReplayFile(Folder / "edited.replay"), DataError, complaint);
    }
    // Nulls are no more than the limits allow; what to make of them is playback's business.
    const auto holed = DeepCopy(saved);
    // This null is the second team, which is just as many as allowed, so reading must succeed and
    // keep it.
    holed->ConstData->TeamList.push_back(nullptr);
    holed->ConstData->TeamList.at(0)->Players.push_back(nullptr);
    holed->ConstData->TeamList.at(0)->Players.at(0)->HeroList.push_back(nullptr);
    EXPECT_EQ(DeserializeReplay(SerializeReplay(*holed))->ConstData->TeamList.size(), 2u);

    // What a writer shares, a few times over, is shared again.
    const auto shared = DeepCopy(saved);
    const auto& hero = shared->ConstData->TeamList.at(0)->Players.at(0)->HeroList.at(0);
    shared->AssistHeroDic.Set(1, hero);
    shared->FrameRecord.resize(3, shared->FrameRecord.at(0));
    const auto read = DeserializeReplay(SerializeReplay(*shared));
    // Compares pointers, not contents: after reading, the dictionary and the team must hold the
    // very same hero, and the frames the very same frame.
    EXPECT_EQ(*read->AssistHeroDic.Find(1), read->ConstData->TeamList.at(0)->Players.at(0)->HeroList.at(0));
    EXPECT_EQ(read->FrameRecord.at(2), read->FrameRecord.at(0));

    // What a check accepts plays: an earlier frame beyond the end is never asked for.
    saved->FrameRecord.at(0)->Tick = 54'000;
    // The early frame is far beyond the limit but is not the last, so only the 54,000 behind it is
    // measured.
    saved->FrameRecord.insert(saved->FrameRecord.begin(), std::make_shared<ServerFrame>(ServerFrame{99'999, {}}));
    EXPECT_EQ(DeserializeReplay(SerializeReplay(*saved))->FrameRecord.at(1)->Tick, 54'000);
}

TEST_F(Check, AFailedSaveRaisesAndLogsNoSuccess) {
    Load();
    // A folder that is not empty occupies the very path of the replay, so no file can be put
    // there.
    std::filesystem::create_directories(Folder / "taken.replay/by a folder");
    EXPECT_ERROR(Run("[]", Folder / "taken"), IoError, "taken.replay");
    EXPECT_FALSE(Logged.Contains("save replay file"));
}

TEST_F(Check, AFightThatFailsIsStillSavedAndItsOwnErrorPassedOn) {
    // The level asks for an enemy that has no row, so the fight fails while it runs. This is set
    // before Load, which packs the level with the rest.
    Fight.Level.BlockList[0].BlockPartList = {{.EnemyList = {{.EnemyId = 404}}}};
    Load();
    EXPECT_ERROR(Run("[]", Folder / "failed"), DataError, "404");
    EXPECT_EQ(LoadReplayFile(Folder / "failed.replay")->ConstData->LevelId, TestFight::LevelId);

    // "config" is a file and cannot hold a folder, so saving fails as well. The caller still gets
    // the fight's error, and the failed save is only logged.
    EXPECT_ERROR(Run("[]", Folder / "config/under a file"), DataError, "404");
    EXPECT_TRUE(Logged.Contains("cannot write"));
}

TEST(ContentFolder, GivesRowsInOrderAndNamesABadFile) {
    const TemporaryFolder folder;
    const std::filesystem::path configs = folder / "Assets/GameMain/TavroRes/GameConfigs";
    WriteFile(configs / "FightOverview.asset", R"({"FightConfig": {"LootCoinPropId": 4}})");
    WriteFile(configs / "EnemyAttributes.json", R"({"1001": {}})");
    // Written before row 9, and also first by name, since "Prop_10" sorts before "Prop_9" as text.
    // The rows must nevertheless come out by number, 9 and then 10.
    WriteFile(configs / "Prop/Prop_10.asset", R"({"PropInfo": {"PropId": 10}})");
    WriteFile(configs / "Prop/Prop_9.asset", R"({"PropInfo": {"PropId": 9}})");

    const auto config = UnpackServerConfig(PackServerConfig(*ReadContentFolder(folder.Path)));
    EXPECT_EQ(config->FightConfig->LootCoinPropId, 4);
    // What follows the configuration in its file is not its own.
    const std::string followed = ToJson(*ReadContentFolder(folder.Path)) + std::string("\0{[\"", 4);
    EXPECT_EQ(UnpackServerConfig(Gzip(followed))->FightConfig->LootCoinPropId, 4);
    EXPECT_TRUE(config->EnemyAttributeDataDic.Contains(1001));
    EXPECT_THAT(config->InfoList, ElementsAre(Pointee(::testing::Property(&BaseInfo::GetId, 9)),
                                              Pointee(::testing::Property(&BaseInfo::GetId, 10))));

    // The number in the file's name and the id in its row must agree. Each bad version overwrites
    // the last, so there is only one fault to report at a time.
    WriteFile(configs / "Prop/Prop_9.asset", R"({"PropInfo": {"PropId": 8}})");
    EXPECT_ERROR(ReadContentFolder(folder.Path), DataError, "Prop_9.asset: the row's id is 8");
    WriteFile(configs / "Prop/Prop_9.asset", R"({"PropInfo": {"PropId": true}})");
    EXPECT_ERROR(ReadContentFolder(folder.Path), DataError, "Prop_9.asset: PropInfo.PropId: expected");
}

TEST(ContentFolder, ReadsOnlyRegularFilesOfNoMoreThanAConfigurationHolds) {
    const TemporaryFolder folder;
    // The overview and the attributes are valid here, so that each refusal below comes from the
    // one file being changed.
    const std::filesystem::path configs = folder / "Assets/GameMain/TavroRes/GameConfigs";
    WriteFile(configs / "FightOverview.asset", R"({"FightConfig": {}})");
    WriteFile(configs / "EnemyAttributes.json", "{}");

    // Opening a pipe for reading would wait for a writer that never comes.
    const std::filesystem::path pipe = configs / "Prop/Prop_9.asset";
    // mkfifo does not create missing folders, so the parent has to be there first.
    std::filesystem::create_directories(pipe.parent_path());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_ERROR(ReadContentFolder(folder.Path), IoError, "Prop_9.asset: it is a named pipe, not a regular file");
    // The same path is used again for a large file, which needs the pipe out of the way.
    std::filesystem::remove(pipe);

    // Sparse, so that the test writes nothing: the size alone refuses it.
    WriteFile(pipe, "");
    // 64 * 2^20 is 67108864, the largest size allowed; one byte more is refused.
    std::filesystem::resize_file(pipe, (size_t{64} << 20) + 1);
    EXPECT_ERROR(ReadContentFolder(folder.Path), IoError, "Prop_9.asset: it takes more than the 67108864 bytes");
    std::filesystem::remove(pipe);

    // A file that is missing is named as missing, not as something other than a file.
    std::filesystem::remove(configs / "FightOverview.asset");
    EXPECT_ERROR(ReadContentFolder(folder.Path), IoError, "FightOverview.asset: No such file or directory");
}

}  // namespace
}  // namespace tavro
