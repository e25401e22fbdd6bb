/*
 * Builds the parts of a check that runs as long as the limits allow, out of the sample content and
 * the recorded level. Such a fight takes the rows and the set-up together: the repeated waves keep
 * the level going while the raised health keeps the heroes alive. The frames are a separate text
 * that supplies a move for each tick.
 */
#include "bench_fights.h"

#include "core/text.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/records/enums/attr_type.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/records/player_input.h"
#include "support/sample_fights.h"
#include "support/test_files.h"

namespace tavro {
namespace {

constexpr SampleFight Level{"level"};

}  // namespace

std::shared_ptr<FightServerConfig> SampleRows() { return ReadContentFolder(SourceFolder() / "sample/content"); }

std::shared_ptr<FightServerConfig> EndlessLevelRows(int32_t levelId) {
    auto rows = SampleRows();
    for (auto& row : rows->InfoList) {
        if (row->GetKind() != InfoKind::LevelInfo || row->GetId() != levelId) continue;
        const auto level = std::make_shared<LevelInfo>(static_cast<const LevelInfo&>(*row));
        // Copied out first, because inserting into BlockList invalidates iterators into it. The
        // last block stays last: 3 blocks become 2 * 101 + 1 = 203.
        const std::vector waves(level->BlockList.begin(), level->BlockList.end() - 1);
        for (int i = 0; i < 100; ++i) level->BlockList.insert(level->BlockList.begin(), waves.begin(), waves.end());
        row = level;
    }
    return rows;
}

std::shared_ptr<FightConstData> LongSetUp() {
    auto setUp = Level.LoadSetUp();
    for (auto& hero : setUp->TeamList.at(0)->Players.at(0)->HeroList) {
        hero->CurHp = LFloat(1'000'000);
        hero->AttrDic.Set(AttrType::MaxHp, hero->CurHp);
    }
    return setUp;
}

std::string FullLengthFrames() {
    std::vector<int64_t> moves;
    for (const auto& frame : Level.LoadFrames()) {
        if (frame->Inputs.at(0)->MovePos != PlayerInput::NoMove) moves.push_back(frame->Inputs[0]->MovePos);
    }
    std::string json;
    for (size_t tick = 0; tick < FightLimits::Ticks.Most; ++tick) {
        // With 3 recorded moves, tick 4 takes moves[1].
        json += Format(R"({0}{{"Tick":{1},"Inputs":[{{"Tick":{1},"MovePos":{2}}}]}})", tick == 0 ? "[" : ",", tick,
                       moves[tick % moves.size()]);
    }
    return json + "]";
}

}  // namespace tavro
