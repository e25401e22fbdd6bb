/*
 * Builds a small fight from rows written in code, and drives it tick by tick. The constructor lays
 * down the least a fight needs: tuning, a level, a background, a coin, an enemy and one player
 * with a hero. The `Add` methods extend the content or the set-up and return a reference to what
 * they stored, for the test to adjust. `Load` or `Start` then hands the services to the logic,
 * `Step` advances it, and the accessors at the end reach into the running world.
 */
#include "support/test_fight.h"

#include <algorithm>
#include <array>

#include "core/checked.h"
#include "core/error.h"
#include "fight/framework/records/enums/attr_type.h"
#include "fight/framework/records/game_replay.h"
#include "fight/systems/enemy_system.h"

namespace tavro {
namespace {

// Half sizes, so the boxes of props and enemies are 100 by 100.
constexpr LVector2 BoxHalfSize{LFloat(50), LFloat(50)};
// Indexed by the number of heroes the player already has: the first stands in slot 4, the second
// in slot 1. There is no slot for a seventh.
constexpr std::array FormationSlots{4, 1, 2, 3, 5, 6};

/// Searches the content on every request, so that a test may add rows to a running fight. The latest row of an id wins.
class LiveConfigService final : public PureConfigService {
public:
    explicit LiveConfigService(const std::shared_ptr<const PureConfig>& config)
        : PureConfigService(config), m_Content(config->Data()) {}

    // Lookups read the rows directly, so there is nothing to prepare on waking.
    void DoAwake(IServiceContainer&) override {}

    std::shared_ptr<const BaseInfo> GetInfo(InfoKind kind, int32_t id) override {
        // Goes from the back, so that a row added later hides an earlier one of the same kind and
        // id.
        for (auto row = m_Content.InfoList.rbegin(); row != m_Content.InfoList.rend(); ++row) {
            if ((*row)->GetKind() == kind && (*row)->GetId() == id) return *row;
        }
        LogMissingInfo(kind, id);
        return nullptr;
    }

private:
    const FightServerConfig& m_Content;
};

// Starts from the pure services and registers the recording ones and the live rows on top. All
// three recorders write to the same log.
std::shared_ptr<ServiceContainer> MakeServices(const std::shared_ptr<FightServerConfig>& content, CallLog& calls) {
    const auto config = std::make_shared<PureConfig>(content);
    auto services = std::make_shared<PureServicesContainer>(config);
    services->RegisterService(std::make_shared<RecordingNetworkService>(calls));
    services->RegisterService(std::make_shared<LiveConfigService>(config));
    services->RegisterService(std::make_shared<RecordingViewService>(calls));
    services->RegisterService(std::make_shared<RecordingAudioService>(calls));
    return services;
}

FightConfig& AddTuning(FightServerConfig& content) {
    const auto tuning = std::make_shared<FightConfig>();
    tuning->DamageOffsetRate = 0;
    tuning->HeroSpeed = 1000;
    tuning->PlayerPosRangeX = {LFloat(0), LFloat(1440)};
    tuning->PlayerPosRangeY = {LFloat(0), LFloat(2280)};
    // The clearing bounds lie outside the player's range on every side: -500 to 2000 around 0 to
    // 1440, and -500 to 3000 around 0 to 2280.
    tuning->BulletClearX = {LFloat(-500), LFloat(2000)};
    tuning->BulletClearY = {LFloat(-500), LFloat(3000)};
    tuning->LootCoinPropId = TestFight::CoinId;
    tuning->LevelEndWaitTime = LFloat::Raw(300);
    tuning->LevelEndWaitTimeBoss = LFloat::Raw(600);
    // The two sides mirror each other about the middle of the range, (720, 1140): the starts are
    // 640 away from it and the borders 140.
    tuning->PvpStartPositionA = {LFloat(720), LFloat(500)};
    tuning->PvpStartPositionB = {LFloat(720), LFloat(1780)};
    tuning->PvpTeamABorder = 1000;
    tuning->PvpTeamBBorder = 1280;
    tuning->PvpPropFirstTime = 100'000;
    content.FightConfig = tuning;
    return *tuning;
}

// The level has a single block, whose pass type is `Never`, with one default part in it.
LevelInfo EndlessLevel() {
    LevelBlockInfo block;
    block.BlockLength = 3000;
    block.PassType = BlockPassType::Never;
    block.BlockPartList.resize(1);

    LevelInfo level;
    level.LevelId = TestFight::LevelId;
    level.NoStartAnim = true;
    level.BlockList = {block};
    return level;
}

// The settings own the set-up; the returned reference lets the fight go on changing it in place.
FightConstData& AddSetUp(IConstStateService& settings) {
    settings.ConstData = std::make_shared<FightConstData>();
    settings.ConstData->LevelId = TestFight::LevelId;
    settings.ConstData->Difficulty = std::make_shared<LevelDifficultyData>();
    return *settings.ConstData;
}

}  // namespace

// The initializers build on one another: `Services` needs `Content` and `Calls`, the rows go into
// `Content`, and `SetUpData` lives in `Settings`. Members are initialized in the order of their
// declaration, so the class must declare them in an order that respects this.
TestFight::TestFight()
    : Content(std::make_shared<FightServerConfig>()),
      Services(MakeServices(Content, Calls)),
      Tuning(AddTuning(*Content)),
      EnemyAttributes(AddAttributes(AttributeId)),
      Level(AddRow(EndlessLevel())),
      Settings(Services->GetService<IConstStateService>()),
      SetUpData(AddSetUp(Settings)) {
    Settings.UpdateDeltaTime = TickMs;
    Settings.GameReplay = std::make_shared<GameReplay>();

    // Takes its id from the level, so the level's background can be found whatever the default id
    // is.
    AddRow(BackgroundInfo()).BackgroundId = Level.BackgroundId;
    AddProp(CoinId, PropType::Coin);
    AddEnemy(EnemyId);
    AddPlayer();
}

// Parts without an id are numbered by their place in the list, from 1, and others keep theirs: ids
// 0, 7, 0 become 1, 7, 3.
SkillInfo& TestFight::AddSkill(int32_t id, std::vector<SkillPartInfo> parts, SkillType type) {
    int32_t number = 0;
    for (SkillPartInfo& part : parts) {
        ++number;
        if (part.SkillPartId == 0) part.SkillPartId = number;
    }

    SkillInfo& skill = AddRow(SkillInfo());
    skill.SkillId = id;
    skill.SkillType = type;
    skill.SkillPartInfoList = std::move(parts);
    return skill;
}

BulletInfo& TestFight::AddBullet(int32_t id, std::vector<BulletBoxInfo> boxes) {
    BulletInfo& bullet = AddRow(BulletInfo());
    bullet.BulletId = id;
    bullet.BoxInfoList = std::move(boxes);
    return bullet;
}

PropInfo& TestFight::AddProp(int32_t id, PropType type) {
    PropInfo& prop = AddRow(PropInfo());
    prop.PropId = id;
    prop.Type = type;
    prop.BoundingHalfSize = BoxHalfSize;
    return prop;
}

CameraInfo& TestFight::AddCamera(int32_t id, std::vector<CameraEventInfo> events) {
    CameraInfo& camera = AddRow(CameraInfo());
    camera.CameraId = id;
    camera.EventList = std::move(events);
    return camera;
}

EnemyInfo& TestFight::AddEnemy(int32_t id, EnemyType type) {
    EnemyInfo& enemy = AddRow(EnemyInfo());
    enemy.EnemyId = id;
    enemy.EnemyType = type;
    enemy.BoundingHalfSize = BoxHalfSize;
    enemy.PrefabName = "enemy";

    // The least an enemy needs to have something to do: one action with one part, chosen by the
    // only stage of its only AI type. The stage refers to the action by id, so the two must agree.
    ActionInfo& standStill = enemy.ActionInfoList.emplace_back();
    standStill.ActionId = 1;
    standStill.ActionPartInfoList.emplace_back().Duration = 1000;
    enemy.AiTypeList.emplace_back().AiStageList.emplace_back().ActionList = {standStill.ActionId};
    return enemy;
}

EnemyAttributeData& TestFight::AddAttributes(int32_t id) {
    const auto attributes = std::make_shared<EnemyAttributeData>();
    attributes->Atk = Atk;
    attributes->Def = Def;
    attributes->Hp = Hp;
    // Stored by id apart from the enemy rows, so several enemies can share one set of attributes.
    Content->EnemyAttributeDataDic.Set(id, attributes);
    return *attributes;
}

FightPlayer& TestFight::AddPlayer(int32_t teamIndex) {
    while (Count(SetUpData.TeamList) <= teamIndex) SetUpData.TeamList.push_back(std::make_shared<FightTeamData>());

    const auto player = std::make_shared<FightPlayer>();
    // Counts across all teams, so an index is unique in the fight: the first two players get 0 and
    // 1, and the `Uin` values 1000 and 1001.
    player->PlayerIndex = SetUpData.PlayerCount++;
    player->Uin = 1000 + player->PlayerIndex;
    player->AssistSkill = std::make_shared<FightAssistSkill>();
    player->RuleList.emplace();
    At(SetUpData.TeamList, teamIndex, "team")->Players.push_back(player);
    // Must follow the `push_back`, because `AddHero` looks the player up in the teams and throws
    // when it is not there.
    AddHero(player->PlayerIndex);
    return *player;
}

FightHeroData& TestFight::AddHero(int32_t playerId, int32_t heroId) {
    const auto isHeroRow = [&](const auto& row) { return row->GetKind() == HeroInfo::Kind && row->GetId() == heroId; };
    // Heroes with the same id share one row, and a row that the test has added itself is kept.
    if (std::ranges::none_of(Content->InfoList, isHeroRow)) AddRow(HeroInfo()).HeroId = heroId;

    auto& heroes = PlayerData(playerId).HeroList;
    const auto hero = std::make_shared<FightHeroData>();
    hero->PlayerIndex = playerId;
    hero->HeroId = heroId;
    // The hero is not in the list yet, so the count is its own index. The first becomes `Main` in
    // slot 4, the next an `Attacker` in slot 1.
    hero->HeroIndex = At(FormationSlots, Count(heroes), "formation slot");
    hero->HeroType = heroes.empty() ? HeroType::Main : HeroType::Attacker;
    hero->HeroGender = HeroGender::Male;
    hero->CurHp = Hp;
    hero->AttrDic = {{AttrType::Atk, Atk}, {AttrType::Def, Def}, {AttrType::MaxHp, Hp}};
    heroes.push_back(hero);
    return *hero;
}

// Switches the level to `Pvp` and puts the new player in the second team, which `AddPlayer`
// creates if need be.
FightPlayer& TestFight::AddOpponent() {
    Level.LevelSpecialMode = LevelSpecialMode::Pvp;
    return AddPlayer(1);
}

FightPlayer& TestFight::PlayerData(int32_t playerId) {
    for (const auto& team : SetUpData.TeamList) {
        for (const auto& player : team->Players) {
            if (player->PlayerIndex == playerId) return *player;
        }
    }
    throw OutOfRangeError("the set-up has no player {0}", playerId);
}

FightHeroData& TestFight::HeroData(int32_t playerId, int32_t index) {
    return *At(PlayerData(playerId).HeroList, index, "hero");
}

// Stops short of simulating, for tests that look at the fight before `StartSimulate`.
void TestFight::Load() {
    Logic.DoAwake(Services);
    Logic.DoStart();
}

void TestFight::Start() {
    Load();
    Simulator().StartSimulate();
}

void TestFight::Step(int32_t ticks) {
    // Half a millisecond short, since the driver rounds up.
    const float seconds = (static_cast<float>(Settings.UpdateDeltaTime) - 0.5F) / 1000;
    // With an `UpdateDeltaTime` of 30, each update gets 0.0295 seconds, which rounds up to one
    // tick.
    for (int32_t i = 0; i < ticks; ++i) Logic.DoUpdate(seconds);
}

int32_t TestFight::StepUntil(const std::function<bool()>& condition, int32_t maxTicks) {
    int32_t ticks = 0;
    // The condition is tested before each step, so one that already holds returns 0 without a
    // tick. With a limit of 3 it is tested a fourth time, after the third tick, before the wait is
    // given up.
    for (; !condition(); ++ticks) {
        if (ticks == maxTicks) throw InvalidOperationError("still waiting after {0} ticks", maxTicks);
        Step();
    }
    return ticks;
}

void TestFight::Move(int32_t x, int32_t y) {
    // Packs both coordinates into one number: x = 2 and y = 5 give 5 + 2 * `InputRange`. So `y`
    // has to stay within the range for the two to be told apart.
    Logic.InputService->AddInput(OperateType::Move, LFloat(y + x * IInputService::InputRange), false);
}

EnemyEntity& TestFight::SpawnEnemy(LVector2 pos, int32_t enemyId, int32_t aiTypeId) {
    const auto& enemies = Store().GetEntities<EnemyEntity>();
    // Taken before the call: the new enemy is appended to the same list, so the old size is its
    // index.
    const size_t position = enemies.size();
    World().EnemySystem->CreateEnemy({.EnemyId = enemyId, .StartPos = pos, .AiTypeId = aiTypeId, .IsLoot = true});
    return Pinned(*enemies[position]);
}

WorldSystem& TestFight::World() const { return Require(Simulator().World, "the world"); }

// Finds the entity in the running fight by its place in the store, while `HeroData` finds the
// set-up record by player and place.
HeroEntity& TestFight::Hero(int32_t index) { return Pinned(*At(Store().GetEntities<HeroEntity>(), index, "hero")); }

GamePlayer& TestFight::Player(int32_t index) { return Pinned(*At(Store().GetGamePlayers(), index, "player")); }

}  // namespace tavro
