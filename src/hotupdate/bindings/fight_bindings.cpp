/*
 * Lets scripts set up a fight, run it step by step and read its records and services. A script
 * builds a GameLogic, gives it a service container with DoAwake, fills in the constant state, and
 * then calls DoStart, DoUpdate and DoDestroy, which are bound through functions here that check
 * the fight's stage. DoStart swaps the set-up and the replay for copies, and from then on scripts
 * get them as const. Containers and services can be used only until their fight is destroyed,
 * which HoldFight tests.
 */
#include "hotupdate/bindings/fight_bindings.h"

#include "core/checked.h"
#include "core/deep_copy.h"
#include "fight/framework/check/fight_server.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/fight_result.h"
#include "fight/framework/records/fight_server_config.h"
#include "fight/framework/replay_file.h"
#include "fight/framework/replay_name.h"
#include "fight/framework/world_system.h"
#include "presentation/services/res_service.h"

// A fight from outside: its records, its logic and its services.

namespace tavro {
namespace {

using Frame = std::shared_ptr<ServerFrame>;

// The cast is to a reference, so a service that does not derive from BaseService throws
// std::bad_cast and never yields null.
const BaseService& AsBaseService(const IService& service) { return dynamic_cast<const BaseService&>(service); }

// A set SimulatorService pointer is the sign of a started fight. The guards on the records, on
// DoStart and on SaveReplay all rest on it.
bool HasStarted(const IService& service) { return AsBaseService(service).SimulatorService != nullptr; }

// A running fight points into its set-up and its replay. So it starts on copies of its own, which scripts only read.

template <class Record>
auto ReadOnlyOnceStarted(std::shared_ptr<Record> IConstStateService::* field) {
    // The choice is made at each read, and both forms point at the same record without copying it.
    // A writable pointer that a script took before the start does no harm later, because DoStart
    // has put a different record in the state.
    return [field](IConstStateService& state) -> std::variant<std::shared_ptr<Record>, std::shared_ptr<const Record>> {
        if (HasStarted(state)) return std::shared_ptr<const Record>(state.*field);
        return state.*field;
    };
}

template <class Record>
auto SetBeforeStart(std::shared_ptr<Record> IConstStateService::* field) {
    // Takes the raw script value and converts it only after the check, so a late assignment
    // reports that the fight has started, whatever was assigned.
    return [field](IConstStateService& state, const ScriptValue& record) {
        if (HasStarted(state)) throw InvalidOperationError("the fight has started");
        state.*field = record.As<std::shared_ptr<Record>>();
    };
}

/// In Replay mode the frames stepped are the replay's own, which its driver has indexed by tick, so scripts only read
/// them there. Elsewhere they are the fight's own record, which a saved replay takes as it stands.
std::variant<std::vector<Frame>, std::vector<std::shared_ptr<const ServerFrame>>> FrameRecordOf(
    ISimulatorService& simulator) {
    // ConstStateService may still be null, which counts as not playing a replay.
    const BaseService& service = AsBaseService(simulator);
    const bool playsAReplay = service.ConstStateService && service.ConstStateService->FightMode == FightMode::Replay;
    // Returned by value, so a script that adds to or empties the list changes only its own copy.
    // The frames in it are shared with the simulator.
    if (!playsAReplay) return simulator.FrameRecord;
    return std::vector<std::shared_ptr<const ServerFrame>>(simulator.FrameRecord.begin(), simulator.FrameRecord.end());
}

// A logic without a container counts as not destroyed, so a step taken before DoAwake passes this
// test and goes on to the next.
bool IsDestroyed(const GameLogic& logic) { return logic.ServiceContainer && logic.ServiceContainer->IsDestroyed; }

// A script may take a fight's steps in any order.

void DoAwake(GameLogic& logic, std::shared_ptr<ServiceContainer> services) {
    // The container is set once: a second DoAwake would put other services under a fight that
    // already uses the first.
    if (logic.ServiceContainer) throw InvalidOperationError("the fight has its services already");
    logic.DoAwake(std::move(services));
}

void DoUpdate(GameLogic& logic, float deltaTime) {
    if (IsDestroyed(logic)) throw InvalidOperationError("the fight has been destroyed");
    logic.DoUpdate(deltaTime);
}

void DoDestroy(GameLogic& logic) {
    // Destroying twice is allowed and does nothing the second time, whereas updating or starting a
    // destroyed fight raises.
    if (!IsDestroyed(logic)) logic.DoDestroy();
}

void DoStart(GameLogic& logic) {
    if (IsDestroyed(logic)) throw InvalidOperationError("the fight has been destroyed");
    IConstStateService& state = logic.GetService<IConstStateService>();
    if (HasStarted(state)) throw InvalidOperationError("the fight has started");

    // The copies have to be in place before logic.DoStart(), as the fight keeps pointers into them
    // from then on. If a script sets ConstData, starts the fight and then edits its own record,
    // the edit reaches only the original and the fight goes on with its copy.
    state.ConstData = DeepCopy(state.ConstData);
    state.GameReplay = DeepCopy(state.GameReplay);
    logic.DoStart();
}

// The optional arguments stand in for defaults that a script may leave out: AddSkill(7) becomes
// AddSkill(7, 1, zero, zero), with level 1 and no extra effect or value.
void AddHeroSkill(FightHeroData& hero, int32_t id, std::optional<int32_t> lv, std::optional<LFloat> skillEffect,
                  std::optional<LFloat> skillExtraValue) {
    hero.AddSkill(id, lv.value_or(1), skillEffect.value_or(LFloat::zero), skillExtraValue.value_or(LFloat::zero));
}

void BindRecords(ScriptDomain& domain) {
    domain.BindRecords<GameReplay, FightServerConfig, FightResult, FightContribution, PlayerPing>();
    domain.BindEnums<FightMode, OperateType, SettleResult, ContributionType, KilledCountType, FightSoundDefine,
                     EntityType, EntityTeam>();
    domain.Bind<FightServer>("FightServer")
        .Static("ConvertJsonToFightConstData", &FightServer::ConvertJsonToFightConstData);
    // A script gives a name, not a path. ReplayFileIn resolves it within the replay folder, the
    // same one that PureServicesContainer is given below.
    domain.Bind<GameReplay>("GameReplay").Static("Load", [](const std::string& name) {
        return LoadReplayFile(ReplayFileIn(UnityResService::ReplayFolder(), name));
    });
    domain.Bind<FightHeroData>("FightHeroData").Method("AddSkill", &AddHeroSkill);
    domain.Bind<FightDragon>("FightDragon").Method("AddSkill", &FightDragon::AddSkill);
    domain.Bind<PlayerInput>("PlayerInput")
        .Constant("NoMove", PlayerInput::NoMove)
        .Method("IsEmpty", &PlayerInput::IsEmpty);
}

void BindLogic(ScriptDomain& domain) {
    domain.Bind<IServiceContainer>("IServiceContainer").Hold(HoldFight).Method("GetService", &GetServiceForScript);
    domain.Bind<ServiceContainer>("ServiceContainer").Base<IServiceContainer>();
    domain.Bind<PureServicesContainer>("PureServicesContainer")
        .Base<ServiceContainer>()
        .Static("new", [](const FightServerConfig& config) {
            // The container keeps a copy of its own, so later changes to the script's config do
            // not reach it.
            const auto ownCopy = std::make_shared<FightServerConfig>(DeepCopy(config));
            return std::make_shared<PureServicesContainer>(std::make_shared<PureConfig>(ownCopy),
                                                           UnityResService::ReplayFolder());
        });

    // The four steps are bound to the checked functions above and not to GameLogic's own methods.
    // The limits come from FightLimits, so scripts and the program share one source for them.
    domain.Bind<GameLogic>("GameLogic")
        .Constructor<>()
        .Constant("FightVersion", GameLogic::FightVersion)
        .Constant("MaxFightTicks", FightLimits::Ticks.Most)
        .Constant("MaxFightFrames", FightLimits::Frames.Most)
        .Property("ServiceContainer", &GameLogic::ServiceContainer)
        .Property("SimulatorService", &GameLogic::SimulatorService)
        .Property("ConstStateService", &GameLogic::ConstStateService)
        .Property("InputService", &GameLogic::InputService)
        .Property("ResService", &GameLogic::ResService)
        .Method("DoAwake", &DoAwake)
        .Method("DoStart", &DoStart)
        .Method("DoUpdate", &DoUpdate)
        .Method("DoDestroy", &DoDestroy);
}

// ConstData and GameReplay go through guarded accessors because a running fight points into them.
// The other settings are bound as plain fields.
void BindConstState(ScriptDomain& domain) {
    using State = IConstStateService;
    domain.Bind<State>("IConstStateService")
        .Base<IService>()
        .Field("IsTestFight", &State::IsTestFight)
        .Field("TestBossId", &State::TestBossId)
        .Field("TestBossAiType", &State::TestBossAiType)
        .Field("TestBackground", &State::TestBackground)
        .Field("FightMode", &State::FightMode)
        .Field("IsReconnectMode", &State::IsReconnectMode)
        .Field("LocalPlayerId", &State::LocalPlayerId)
        .Field("UpdateDeltaTime", &State::UpdateDeltaTime)
        .Field("TargetFightVersion", &State::TargetFightVersion)
        .Property("UpdateDeltaTimeFloat", &State::UpdateDeltaTimeFloat)
        .Property("ConstData", ReadOnlyOnceStarted(&State::ConstData), SetBeforeStart(&State::ConstData))
        .Property("GameReplay", ReadOnlyOnceStarted(&State::GameReplay), SetBeforeStart(&State::GameReplay))
        .Method("GetPlayerCountInTeam", &State::GetPlayerCountInTeam);
}

void BindSimulator(ScriptDomain& domain) {
    using Simulator = ISimulatorService;
    domain.Bind<Simulator>("ISimulatorService")
        .Base<IService>()
        .Field("IsPause", &Simulator::IsPause)
        .Field("StartSimulateCallback", &Simulator::StartSimulateCallback)
        .Property("World", &Simulator::World)
        .Property("LocalPlayerId", &Simulator::LocalPlayerId)
        .Property("LocalTeam", &Simulator::LocalTeam)
        .Property("IsSimulating", &Simulator::IsSimulating)
        .Property("IsReconnecting", &Simulator::IsReconnecting)
        .Property("IsFastForwarding", &Simulator::IsFastForwarding)
        .Property("PingVal", &Simulator::PingVal)
        .Property("FrameRecord", &FrameRecordOf)
        .Method("StartSimulate", &Simulator::StartSimulate)
        .Method("GetFramePursueRate", &Simulator::GetFramePursueRate)
        .Method("SetAutoFight", &Simulator::SetAutoFight)
        .Method("SetAutoAssist", &Simulator::SetAutoAssist)
        .Method("SetAutoDragon", &Simulator::SetAutoDragon)
        .Method("OnPlayerPing", &Simulator::OnPlayerPing);

    // A table could be either a frame or a list of them, so the two forms are told apart here.
    const auto onServerFrame = [](SimulatorService& simulator, const ScriptValue& frames) {
        // A table counts as one frame if it has a Tick, and as a list if not: {Tick = 12} is a
        // frame, {{Tick = 12}, {Tick = 13}} is a list of two, and an empty table is an empty list.
        // A value that is neither a table nor nil goes on to the conversion to a single frame.
        const bool isList = frames.Kind() == ScriptKind::Table && !frames.Get("Tick");
        if (isList) return simulator.OnServerFrame(frames.As<std::vector<Frame>>());
        // Nil is no table, so it gets past the list test and has to be stopped here, before it
        // could be converted to a null frame.
        if (!frames) throw ArgumentError("there is no frame");
        simulator.OnServerFrame(frames.As<Frame>());
    };
    domain.Bind<SimulatorService>("SimulatorService")
        .Base<Simulator>()
        .Base<BaseService>()
        .Method("OnServerFrame", onServerFrame);
}

void BindOtherServices(ScriptDomain& domain) {
    // A service lasts as long as its fight, so it borrows the hold of its container. A service
    // that has no container yet cannot be held.
    domain.Bind<IService>("IService").Hold([](IService& service) {
        return HoldFight(Require(AsBaseService(service).ServiceContainer, "the service's fight"));
    });

    domain.Bind<BaseService>("BaseService")
        .Base<IService>()
        .Property("ConstStateService", &BaseService::ConstStateService)
        .Property("SimulatorService", &BaseService::SimulatorService)
        .Property("GameConfigService", &BaseService::GameConfigService);

    domain.Bind<IInputService>("IInputService")
        .Base<IService>()
        .Constant("InputRange", IInputService::InputRange)
        .Property("InputRecord", &IInputService::InputRecord);

    domain.Bind<IGameConfigService>("IGameConfigService")
        .Base<IService>()
        .Method("GetFightConfig", &IGameConfigService::GetFightConfig)
        .Method("GetInfo", [](IGameConfigService& config, const ScriptClass& type, int32_t id) {
            // The script passes a class to say which kind of row it wants, and InfoKindOf turns
            // the class's name into the kind.
            return config.GetInfo(InfoKindOf(type), id);
        });

    domain.Bind<IResService>("IResService")
        .Base<IService>()
        .Method("SaveReplay", [](IResService& resources, const std::string& name) {
            // Saving is refused until the start, when the fight gets its services and begins its
            // record.
            if (!HasStarted(resources)) throw InvalidOperationError("the fight has not been started");
            resources.SaveReplay(name);
        });
}

}  // namespace

// GetService needs its type at compile time, so each service that scripts may ask for has a line
// here. The match is exact: ISimulatorService is found, but SimulatorService, though it derives
// from it, raises an ArgumentError. A new service needs its own line.
ScriptService GetServiceForScript(const IServiceContainer& services, const ScriptClass& type) {
    if (type.Id == typeid(IConstStateService)) return &services.GetService<IConstStateService>();
    if (type.Id == typeid(IInputService)) return &services.GetService<IInputService>();
    if (type.Id == typeid(ISimulatorService)) return &services.GetService<ISimulatorService>();
    if (type.Id == typeid(IGameConfigService)) return &services.GetService<IGameConfigService>();
    if (type.Id == typeid(IResService)) return &services.GetService<IResService>();
    if (type.Id == typeid(AnimViewService)) return &services.GetService<AnimViewService>();
    throw ArgumentError("{0} is no service that a script can ask for", type.Name);
}

// The lambda's plain reference stays valid because the shared pointer beside it keeps the
// container in memory, even after the fight is destroyed.
ScriptHold HoldFight(IServiceContainer& services) {
    return {services.shared_from_this(), [&services] { return !services.IsDestroyed; }};
}

// Links the two by name alone: the name a row class is bound under must equal an enumerator of
// InfoKind. Renaming either one makes GetInfo raise for that class.
InfoKind InfoKindOf(const ScriptClass& type) {
    const std::optional<int32_t> kind = DescribeEnum<InfoKind>().ValueOf(type.Name);
    if (!kind) throw ArgumentError("{0} is no class of the fight's rows", type.Name);
    return InfoKind{*kind};
}

void BindFight(ScriptDomain& domain) {
    BindRecords(domain);
    BindLogic(domain);
    BindConstState(domain);
    BindSimulator(domain);
    BindOtherServices(domain);
}

}  // namespace tavro
