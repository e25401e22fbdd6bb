/*
 * Checks which content rows a fight collects while it loads, and in what order. Each test fills
 * Fight with rows, level, tuning and players, calls Load, and then reads the rows back through
 * Reached, the store's bullet, enemy and hero sets, or the log. Rows must be in place before Load,
 * since the scan runs inside it. SlowLoader holds back skill and hero rows, so that the scan has
 * to stop and be resumed by callbacks.
 */
#include "support/log_capture.h"
#include "support/test_fight.h"

namespace tavro {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

SkillPartInfo Shooting(int32_t bulletId) {
    SkillPartInfo part;
    part.BulletId = bulletId;
    return part;
}

SkillPartInfo WithResult(SkillResultType type, int32_t selector, int32_t selector2 = 0) {
    SkillPartInfo part;
    part.ResultType = type;
    part.ResultSelector = selector;
    part.ResultSelector2 = selector2;
    return part;
}

LevelEnemyInfo Placed(int32_t enemyId, int32_t aiTypeId = 0) {
    LevelEnemyInfo enemy;
    enemy.EnemyId = enemyId;
    enemy.AiTypeId = aiTypeId;
    return enemy;
}

// An action id above 10,000 names another choose group: 10'001 is group 1 and 10'002 is group 2.
// Smaller ids name actions.
ActionChooseInfo ChooseGroup(int32_t id, std::initializer_list<int32_t> actionIds) {
    ActionChooseInfo group;
    group.ChooseId = id;
    for (int32_t actionId : actionIds) group.ActionList.emplace_back().ActionId = actionId;
    return group;
}

// Rows with id 1 come with the test fight, so tests number their own rows from 2 up to keep them
// visible in Reached.
class Scan : public testing::Test {
protected:
    /// A skill that shoots the bullet of the same id.
    void AddShot(int32_t id) {
        Fight.AddSkill(id, {Shooting(id)});
        Fight.AddBullet(id);
    }

    /// An enemy with the shot of the same id.
    EnemyInfo& AddShooter(int32_t id) {
        AddShot(id);
        EnemyInfo& enemy = Fight.AddEnemy(id);
        // Replaces the list, so that reaching the enemy leads to one skill and from there to one
        // bullet, all with the same id.
        enemy.AiTypeList[0].AiStageList[0].CommonSkillList = {id};
        return enemy;
    }

    /// The rows reached, as in "Skill 10", leaving out those with id 1 that every test fight has.
    std::string Reached() const {
        std::string rows;
        for (const auto& row : Fight.Store().GetAllInfoList()) {
            if (row->GetId() == 1) continue;
            if (!rows.empty()) rows += ", ";
            // Drops "Info" from the name of the kind, so SkillInfo with id 10 becomes "Skill 10".
            rows += Format("{0} {1}", ReplaceAll(EnumName(row->GetKind()), "Info", ""), row->GetId());
        }
        return rows;
    }

    TestFight Fight;
    LogCapture Logged;
};

TEST_F(Scan, GoesThroughLevelTuningAndPlayersInOrder) {
    for (int32_t id : {2, 3}) Fight.AddRow(BackgroundInfo()).BackgroundId = id;
    for (int32_t id : {10, 11, 12}) Fight.AddEnemy(id);
    for (int32_t id : {20, 21, 22}) Fight.AddProp(id, PropType::None);
    for (int32_t id = 30; id < 36; ++id) Fight.AddSkill(id);
    // The backgrounds of the settings and of the set-up data are both collected. The test boss
    // comes between them.
    Fight.Settings.TestBackground = 2;
    Fight.Settings.IsTestFight = true;
    Fight.Settings.TestBossId = 10;
    Fight.SetUpData.Background = 3;
    Fight.Level.BlockList[0].EnemyList = {Placed(11)};
    // The block's props are scanned before its enemies, so Prop 20 comes ahead of Enemy 11
    // whatever the order of these lines.
    Fight.Level.BlockList[0].PropList.emplace_back().PropId = 20;
    Fight.Level.BlockList[0].BlockPartList[0].EnemyList = {Placed(99)};
    // The new id is the one followed: 21 is reached, while 99 has no row and leaves no error.
    Fight.Level.PropReplaceList = {{.Id = 99, .NewId = 21}};
    Fight.Level.StartPropList = {{.PropId = 22}};
    Fight.Tuning.RushSkillId = 30;
    Fight.AddHero(0, 5).AddSkill(31);
    FightPlayer& player = Fight.PlayerData();
    player.AssistSkill->AssistSkill2 = 32;
    player.Dragon = std::make_shared<FightDragon>(FightDragon{.DragonId = 1, .SkillList = {}});
    player.Dragon->AddSkillRange({33});
    // Where a rule keeps its id depends on its type: AddSkill has skill 34 in the last value,
    // ExtraEnemy has enemy 12 in the middle one.
    player.RuleList = {{AdditionRuleType::AddSkill, 100, 34}, {AdditionRuleType::ExtraEnemy, 12, 0}};

    Fight.Load();
    EXPECT_EQ(Reached(),
              "Background 2, Enemy 10, Background 3, Prop 20, Enemy 11, Prop 21, Prop 22, Skill 30, Hero 5, Skill 31, "
              "Skill 32, Skill 33, Skill 34, Enemy 12");
    EXPECT_THAT(Logged.Messages(LogLevel::Error), IsEmpty());
}

// Each referenced row is followed to its end before the next part of the skill is looked at. Skill
// 10 therefore leads through enemy 20 and all it needs, then prop 30, before skill 11 comes up.
TEST_F(Scan, FollowsEveryReferenceDepthFirst) {
    SkillPartInfo record = WithResult(SkillResultType::AddBuff, 0);
    record.BuffType = BuffType::Record;
    // A Record buff names its skill in the third selector, which is how skill 13 is reached.
    record.ResultSelector3 = 13;
    // For ChangeEnergy the second selector is the skill: 12 is reached, and the 99 in the first is
    // not.
    Fight.AddSkill(10, {WithResult(SkillResultType::CallEnemyAt, 20), WithResult(SkillResultType::ReleasePropAt, 30),
                        WithResult(SkillResultType::AddSkill, 11), WithResult(SkillResultType::ChangeEnergy, 99, 12),
                        record, Shooting(40)});
    for (int32_t id : {11, 12, 13, 14}) Fight.AddSkill(id);
    for (int32_t id : {41, 42, 43, 44}) Fight.AddBullet(id);
    for (int32_t id : {50, 51}) Fight.AddCamera(id);

    Fight.AddEnemy(21);
    EnemyInfo& enemy = Fight.AddEnemy(20);
    enemy.AiTypeList[0].SubEnemyList.emplace_back().EnemyId = 21;
    // The die effect is a bullet id. It is reached after the sub-enemy and the action's skill and
    // camera, though it is set before the latter two.
    enemy.AiTypeList[0].AiStageList[0].DieEffectId = 43;
    enemy.ActionInfoList[0].ActionPartInfoList[0].SkillId = 14;
    enemy.ActionInfoList[0].ActionPartInfoList[0].CameraId = 50;

    PropInfo& prop = Fight.AddProp(30, PropType::CameraEvent);
    prop.PropSelector = 51;
    prop.GetEffectBulletId = 44;

    BulletBoxInfo box;
    box.PilotBulletId = 41;
    // Sets no bullet count, and bullet 99 is not followed. The destroy path below has a count of
    // 1, so its bullet 42 is.
    box.PathInfoList.emplace_back().CreateBulletId = 99;
    box.DestroyPath.CreateBulletCount = 1;
    box.DestroyPath.CreateBulletId = 42;
    Fight.AddBullet(40, {box});

    Fight.HeroData().AddSkill(10);
    Fight.Load();
    EXPECT_EQ(Reached(),
              "Skill 10, Enemy 20, Enemy 21, Skill 14, Camera 50, Bullet 43, Prop 30, Camera 51, Bullet 44, Skill 11, "
              "Skill 12, Skill 13, Bullet 40, Bullet 41, Bullet 42");
    EXPECT_THAT(Logged.Messages(LogLevel::Error), IsEmpty());
}

// A skill's bullet goes into the set of whoever reaches that skill first. Skill 10 is walked for
// an enemy, so bullet 10 stays out of BulletSetMy when the hero has the same skill. Skill 30 is
// new, so its bullet 11 enters BulletSetMy although it is already in the delayed set.
TEST_F(Scan, SortsBulletsByWhoNeedsThemAndWalksASkillOnlyOnce) {
    for (int32_t id : {10, 11}) AddShooter(id);
    for (int32_t id : {20, 21, 22}) AddShot(id);
    Fight.AddSkill(30, {Shooting(11)});
    Fight.Level.BlockList.resize(3);
    Fight.Level.BlockList[1].EnemyList = {Placed(10)};
    // Enemy 10 was already met in the block before, so its bullet stays normal. Enemy 11 first
    // appears here, and its bullet is put in the delayed set.
    Fight.Level.BlockList[2].EnemyList = {Placed(10), Placed(11)};
    for (int32_t id : {10, 20, 30}) Fight.HeroData().AddSkill(id);
    // A second player on team 0 fills the team set, while the opponent's bullet 22 joins the
    // normal set.
    Fight.AddPlayer(0).HeroList[0]->AddSkill(21);
    Fight.AddPlayer(1).HeroList[0]->AddSkill(22);

    Fight.Load();
    IGameStateService& store = Fight.Store();
    EXPECT_THAT(store.BulletSetNormal, ElementsAre(10, 22));
    EXPECT_THAT(store.BulletSetDelayNormal, ElementsAre(11));
    EXPECT_THAT(store.BulletSetMy, ElementsAre(20, 11));
    EXPECT_THAT(store.BulletSetTeam, ElementsAre(21));
    EXPECT_THAT(store.EnemySet, ElementsAre(Pair(10, 0), Pair(11, 0)));
    EXPECT_THAT(store.HeroTeamASet, SizeIs(2));
    EXPECT_THAT(store.HeroTeamBSet, SizeIs(1));

    const std::string rows = Reached();
    // Empties the sets but keeps the collected rows.
    store.ClearStateSet();
    EXPECT_THAT(store.BulletSetMy, IsEmpty());
    EXPECT_EQ(Reached(), rows);
}

TEST_F(Scan, TheBeginnerMissionSkipsMostOfTheTuning) {
    // Both shots have rows, so a missing row cannot be the reason that 11 is left out.
    for (int32_t id : {10, 11}) AddShot(id);
    Fight.Tuning.HurtParentSkillId = 10;
    Fight.Tuning.BossBerserkSkillId = 11;
    Fight.Tuning.SpMagnetBulletId = 11;
    Fight.SetUpData.MissionId = 1;

    Fight.Load();
    EXPECT_EQ(Reached(), "Skill 10, Bullet 10");
}

TEST_F(Scan, ReadsPvpAiGroupsAndWingmanLevels) {
    for (int32_t id = 2; id <= 5; ++id) Fight.AddSkill(id);
    Fight.AddOpponent();
    Fight.Tuning.PvpPropEnemyId = TestFight::EnemyId;
    // The group is split at each bar. The 3 and the 0 become AI types of enemy 1, and the x is
    // reported and passed over. Type 3 stays in EnemySet even though an error says the enemy lacks
    // it.
    Fight.Tuning.PvpPropAiRuleList = {{{"3|x|0"}}};
    Fight.Level.EnableWingman = true;
    // Rows exist for skills 2 to 5, yet only 2 and 3 are reached from this entry.
    Fight.Tuning.WingmanConfigList = {{.SkillId = -1}};

    Fight.Load();
    EXPECT_THAT(Fight.Store().EnemySet, ElementsAre(Pair(1, 3), Pair(1, 0)));
    EXPECT_EQ(Reached(), "Skill 2, Skill 3");
    EXPECT_THAT(Logged.Messages(LogLevel::Error), Contains("敌人:1 AI:3 不存在"));
    EXPECT_TRUE(Logged.Contains("'x' in the Pvp AI group"));
}

TEST_F(Scan, SkipsMissingActionsAndChooseGroupsThatReachThemselves) {
    Fight.AddSkill(20);
    EnemyInfo& enemy = Fight.AddEnemy(10);
    enemy.ActionInfoList[0].ActionPartInfoList[0].SkillId = 20;
    // Group 1 leads to group 2, which leads back to group 1 and also to action 1. The way back is
    // dropped, and action 1 still brings in skill 20.
    enemy.ActionChooseInfoList = {ChooseGroup(1, {10'002}), ChooseGroup(2, {10'001, 1})};
    // Action 7 and group 9 do not exist. Each leaves an info line with the id as written, and the
    // scan goes on to group 1.
    enemy.AiTypeList[0].AiStageList[0].ActionList = {7, 10'009, 10'001};
    Fight.Level.BlockList[0].EnemyList = {Placed(10)};

    Fight.Load();
    EXPECT_EQ(Reached(), "Enemy 10, Skill 20");
    EXPECT_THAT(Logged.Messages(LogLevel::Info), ElementsAre("enemyid:10 actionid:7", "enemyid:10 actionid:10009"));
}

// Groups 1 to 11 each name the next one twice, which makes 2048 paths to group 12. Its missing
// action 7 is logged once, so the group was walked once.
TEST_F(Scan, WalksAChooseGroupOnceHoweverManyPathsLeadToIt) {
    constexpr int32_t depth = 12;
    EnemyInfo& enemy = Fight.AddEnemy(10);
    for (int32_t id = 1; id < depth; ++id)
        enemy.ActionChooseInfoList.push_back(ChooseGroup(id, {10'001 + id, 10'001 + id}));
    enemy.ActionChooseInfoList.push_back(ChooseGroup(depth, {7}));
    enemy.AiTypeList[0].AiStageList[0].ActionList = {10'001};
    Fight.Level.BlockList[0].EnemyList = {Placed(10)};

    Fight.Load();
    EXPECT_THAT(Logged.Messages(LogLevel::Info), ElementsAre("enemyid:10 actionid:7"));
}

TEST_F(Scan, LeavesOutMissingRowsAndAbsentAssistHeroes) {
    Fight.AddBullet(30);
    Fight.AddProp(20, PropType::HeroAssist).GetEffectBulletId = 30;
    // The key is present but holds no hero. Prop 20, which refers to it, is still collected
    // together with its bullet.
    Fight.Content->AssistHeroDic.Set(7, nullptr);
    Fight.Level.StartPropList = {{.PropId = 99}, {.PropId = 20, .InstanceParameter = 7}};
    Fight.Level.BlockList[0].EnemyList = {Placed(99)};
    Fight.HeroData().HeroId = 99;

    Fight.Load();
    EXPECT_EQ(Reached(), "Prop 20, Bullet 30");
    EXPECT_THAT(Fight.Store().EnemySet, IsEmpty());
}

// Unlike the other missing rows, a missing level ends the load with an error.
TEST_F(Scan, NamesAMissingLevel) {
    Fight.SetUpData.LevelId = 404;
    EXPECT_ERROR(Fight.Load(), DataError, "LevelInfo with id 404");
}

/// Has no skill or hero row until `Deliver` is called.
class SlowLoader {
public:
    // Puts both services in place of the fight's own, so it has to be built before Load.
    explicit SlowLoader(TestFight& fight) {
        const auto config = std::make_shared<PureConfig>(fight.Content);
        fight.Services->RegisterService(std::make_shared<Rows>(config, *this));
        fight.Services->RegisterService(std::make_shared<Resources>(config, *this));
    }

    void Deliver() {
        // Set before the callbacks run, since a resumed scan asks HasInfo again and must now find
        // its row.
        m_IsDelivered = true;
        // Takes the list out first, because a resumed scan may ask for more rows, and adding to
        // the vector during the loop would break the iteration.
        for (const auto& resume : std::exchange(Requests, {})) resume();
    }

    std::vector<std::function<void()>> Requests;

private:
    struct Rows : PureConfigService {
        Rows(std::shared_ptr<PureConfig> config, SlowLoader& loader) : PureConfigService(config), Loader(loader) {}
        bool HasInfo(InfoKind kind, int32_t) override {
            // Rows of the other kinds count as present from the start, so only skills and heroes
            // make the scan wait.
            return Loader.m_IsDelivered || (kind != InfoKind::SkillInfo && kind != InfoKind::HeroInfo);
        }
        SlowLoader& Loader;
    };

    struct Resources : PureResService {
        Resources(std::shared_ptr<PureConfig> config, SlowLoader& loader) : PureResService(config), Loader(loader) {}
        void LoadConfig(InfoKind, int32_t, std::function<void()> resume) override { Loader.Requests.push_back(resume); }
        SlowLoader& Loader;
    };

    bool m_IsDelivered = false;
};

TEST_F(Scan, AsksOnceForARowButEachTimeForAHeroAndResumesLater) {
    AddShot(10);
    AddShot(11);
    Fight.Tuning.RushSkillId = 10;
    Fight.Tuning.SuperStarSkillId = 10;
    Fight.AddHero().AddSkill(11);
    SlowLoader loader(Fight);

    Fight.Load();
    // Skill 10 is asked for once although two tuning fields name it, and each of the two heroes
    // makes a request of its own. Skill 11 is not asked for yet, as it is only known once its
    // hero's row is there.
    EXPECT_THAT(loader.Requests, SizeIs(3));
    EXPECT_EQ(Reached(), "");

    loader.Deliver();
    EXPECT_EQ(Reached(), "Skill 10, Bullet 10, Skill 11, Bullet 11");
    // Bullet 10 was reached from the tuning and not through the player, so it stays out of this
    // set.
    EXPECT_THAT(Fight.Store().BulletSetMy, ElementsAre(11));
}

TEST(LateRow, FindsTheFightGone) {
    auto fight = std::make_unique<TestFight>();
    SlowLoader loader(*fight);
    fight->Load();
    const std::weak_ptr<ServiceContainer> memory = fight->Services;
    fight = nullptr;

    // The one request is for the hero row of the plain test fight. Waiting for it must not keep
    // the fight alive.
    ASSERT_THAT(loader.Requests, SizeIs(1));
    EXPECT_TRUE(memory.expired());
    // Runs the callback after its fight is gone, which must do no harm.
    loader.Deliver();
}

}  // namespace
}  // namespace tavro
