#include "fight/framework/replay_file.h"

#include "core/file.h"
#include "core/gzip.h"
#include "core/log.h"
#include "core/object_graph/object_graph.h"
#include "core/stopwatch.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/replay_name.h"
#include "fight/framework/services.h"
#include "math/lvector3.h"

namespace tavro {
namespace {

/// The longest fight takes about 2.5 MiB for its frames and 2 MiB more for each player.
constexpr size_t MaxGraphSize = MostFileBytes;

GraphNaming ReplayNaming() {
    return {
        .Library = "TavroClient.Main, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
        .Namespace = "TavroClient",
        .ValueTypes = {&TypeOf<LFloat>(), &TypeOf<LVector2>(), &TypeOf<LVector3>()},
        .ValueTypeNamespace = "TavroClient.Math",
    };
}

template <class Container>
GraphLengthLimit LimitOf(const FightLimit& limit) {
    return {.Container = &TypeOf<Container>(), .Most = static_cast<size_t>(limit.Most), .Counted = limit.Counted};
}

/// The lists and maps that the limits of a set-up and of its frames bound, refused as they are read: a few bytes of a
/// stream can ask for millions of shared references. The whole replay is held to every limit once it is read.
GraphLimits ReplayLimits() {
    return {
        .Lengths =
            {
                LimitOf<decltype(FightConstData::TeamList)>(FightLimits::Teams),
                LimitOf<decltype(FightTeamData::Players)>(FightLimits::Players),
                LimitOf<decltype(FightPlayer::HeroList)>(FightLimits::HeroesPerPlayer),
                LimitOf<decltype(FightHeroData::AttrDic)>(FightLimits::AttributesPerHero),
                LimitOf<decltype(FightHeroData::SkillList)>(FightLimits::SkillsPerFighter),
                LimitOf<decltype(FightPlayer::RuleList)::value_type>(FightLimits::RulesPerPlayer),
                LimitOf<decltype(ServerFrame::Inputs)>(FightLimits::InputsPerFrame),
                LimitOf<decltype(GameReplay::FrameRecord)>(FightLimits::Frames),
            },
        // Playback refuses these nulls too, but only once the whole list is made.
        .WithoutNulls =
            {
                &TypeOf<decltype(GameReplay::FrameRecord)>(),
                &TypeOf<decltype(ServerFrame::Inputs)>(),
                &TypeOf<decltype(GameReplay::InfoList)>(),
            },
    };
}

GameReplay RecordReplay(const BaseService& service, const EnemyAttributeTable& enemyAttributes) {
    GameReplay replay;
    replay.FightConfig = std::make_shared<FightConfig>(service.GameConfigService->GetFightConfig());
    replay.InfoList = service.GameStateService->GetAllInfoList();
    replay.AssistHeroDic = service.GameStateService->GetAssistHeroDic();
    replay.EnemyAttributeDataDic = enemyAttributes;
    replay.ConstData = service.ConstStateService->ConstData;
    replay.FrameRecord = service.SimulatorService->FrameRecord;
    replay.RemoveEmptyFrame();
    service.SimulatorService->FrameRecord = replay.FrameRecord;
    return replay;
}

}  // namespace

void SaveReplayFile(const BaseService& service, const EnemyAttributeTable& enemyAttributes, const std::string& name) {
    Stopwatch stopwatch;
    const GameReplay replay = RecordReplay(service, enemyAttributes);
    const std::string logicTime = stopwatch.Lap();
    const std::string graph = SerializeReplay(replay);
    const std::string serializeTime = stopwatch.Lap();
    WriteFile(name + std::string(ReplayExtension), Gzip(graph));
    Log::Info("save replay file as '{0}.replay' logic:{1} serialize:{2} compress:{3}", name, logicTime, serializeTime,
              stopwatch.Lap());
}

std::shared_ptr<GameReplay> LoadReplayFile(const std::filesystem::path& path) {
    // Packed, it is smaller still.
    return ParseFile(path, MaxGraphSize, [](std::string_view bytes) {
        // What does not even begin as a gzip stream was never a replay, whatever gzip would call it.
        if (!LooksLikeGzip(bytes)) throw DataError("it is not a replay file");
        return DeserializeReplay(Gunzip(bytes, MaxGraphSize));
    });
}

std::string SerializeReplay(const GameReplay& replay) { return WriteObjectGraph(ObjectOf(replay), ReplayNaming()); }

std::shared_ptr<GameReplay> DeserializeReplay(std::string_view graph) {
    auto replay = std::make_shared<GameReplay>();
    ReadObjectGraph(graph, ReplayNaming(), TypeOf<GameReplay>(), replay.get(), ReplayLimits());
    // A replay may come from anywhere, and what a check would refuse must not play either.
    RequireWithinLimits(*replay);
    return replay;
}

}  // namespace tavro
