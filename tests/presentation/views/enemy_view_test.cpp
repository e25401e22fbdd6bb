/*
 * Checks how an enemy's view follows the enemy's state: its animation, skin, sorting order, flash,
 * health panel and the bone it may ride on. The tests change table rows or the entity, let ticks
 * or a redraw carry that over, and then read the nodes. A view returns to the pool when its enemy
 * is removed, so many tests show a second enemy to prove that nothing of the first is left. Rows
 * are shared by the enemies of one id, and a test that needs a clean one adds another id.
 */
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/particle_system.h"
#include "presentation/views/view_fixture.h"

namespace tavro {
namespace {

struct EnemyViews : ViewFixture {
    EnemyInfo& Row() { return fight->GetRow<EnemyInfo>(TestFight::EnemyId); }

    // The parent and the bone are set before Settle, because the view is shown there and must find
    // the binding complete.
    EnemyEntity& ShowRider(EnemyEntity& parent, int32_t enemyId = TestFight::EnemyId) {
        EnemyEntity& rider = fight->SpawnEnemy({100, 100}, enemyId);
        rider.IsSubEnemy = true;
        rider.ParentEnemy = &parent;
        rider.BindBone = "muzzle";
        Settle();
        return rider;
    }
};

// A start action of 10003 leads to the choose list with id 3. An empty list, a missing list, an
// unknown action, or an AI or action without content each leave the skeleton without a clip, and
// the enemy must still appear in its place.
TEST_F(EnemyViews, AWaitingEnemyPlaysItsOpeningActionOrNothing) {
    const auto choose = [](EnemyInfo& row, std::vector<ActionChooseCondition> candidates) {
        row.AiTypeList[0].AiStageList[0].StartActionId = 10003;
        row.ActionChooseInfoList.emplace_back().ChooseId = 3;
        row.ActionChooseInfoList.back().ActionList = std::move(candidates);
    };
    const std::vector<std::pair<std::string, std::function<void(EnemyInfo&)>>> cases{
        {"wait", [](EnemyInfo&) {}},
        {"wait", [&](EnemyInfo& row) { choose(row, {{.Param = 0, .ActionId = 1}}); }},
        {"", [&](EnemyInfo& row) { choose(row, {}); }},
        {"", [](EnemyInfo& row) { row.AiTypeList[0].AiStageList[0].StartActionId = 10003; }},
        {"", [](EnemyInfo& row) { row.AiTypeList[0].AiStageList[0].StartActionId = 2; }},
        {"", [](EnemyInfo& row) { row.AiTypeList[0].AiStageList[0].ActionList.clear(); }},
        {"", [](EnemyInfo& row) { row.AiTypeList[0].AiStageList.clear(); }},
        {"", [](EnemyInfo& row) { row.ActionInfoList[0].ActionPartInfoList.clear(); }},
    };
    Start();
    int32_t enemyId = 10;
    for (const auto& [animation, change] : cases) {
        EnemyInfo& row = fight->AddEnemy(++enemyId);
        row.ActionInfoList[0].ActionPartInfoList[0].AnimationName = "wait";
        EnemyEntity& enemy = fight->SpawnEnemy({300, 400}, enemyId);
        enemy.EnemyStatus = EnemyStatus::Wait;
        // The row is changed after the enemy exists but before its view is shown. The enemy is
        // thus created from a complete row, and only the view meets the gaps.
        change(row);
        Settle();
        EXPECT_EQ(SkeletonOf(enemy).Track.ClipName(), animation) << enemyId;
        EXPECT_EQ(NodeOf(enemy).Position, Vector2(300, 400)) << enemyId;
    }
}

TEST_F(EnemyViews, CatchesUpWithItsActionAndLeavesNothingToTheNextEnemy) {
    ActionPartInfo& part = Row().ActionInfoList[0].ActionPartInfoList[0];
    part.AnimationName = "fire";
    // A child that the prefab lacks is listed on purpose: it must not keep the gun from being
    // hidden.
    part.ChildOperateList = {{"gun", BulletChildOperateType::Hide}, {"absent", BulletChildOperateType::Hide}};
    Row().AiTypeList[0].AiStageList[0].SkinName = "angry";
    Row().RotateTransform = "gun";
    Start();
    EnemyEntity& first = fight->SpawnEnemy();
    Tick(3);
    first.Transform.Deg = LFloat::Raw(45900);
    first.Attribute->CurHp = 100;
    // Raw 5900 is 5.9, and the view uses the whole part, 5. The angle of 45.9 above becomes 45 in
    // the same way.
    first.EntityView->ChangeStatePos({LFloat::Raw(5900), 200});
    Tick(20);
    Node& node = NodeOf(first);
    EXPECT_EQ(SkeletonOf(first).Track.ClipName(), "fire");
    EXPECT_EQ(SkeletonOf(first).SkinName(), "angry");
    EXPECT_FALSE(node.Find("gun")->IsActive());
    // With a RotateTransform the named child turns and the root stays at 0.
    EXPECT_EQ(node.Find("gun")->Rotation, 45);
    EXPECT_EQ(node.Rotation, 0);
    EXPECT_EQ(node.Find("State")->Position, Vector2(5, 200));

    Remove(first);
    // The second enemy uses a fresh row without skin, animation or hidden children, so whatever it
    // shows of these would be left over from the first.
    const EnemyEntity& second = ShowEnemy({1, 1}, fight->AddEnemy(2).EnemyId);
    ASSERT_EQ(&NodeOf(second), &node);
    EXPECT_EQ(SkeletonOf(second).Track.ClipName(), "");
    EXPECT_EQ(SkeletonOf(second).SkinName(), "");
    EXPECT_TRUE(node.Find("gun")->IsActive());
    EXPECT_EQ(node.Find("gun")->Rotation, 0);
    EXPECT_EQ(node.Find("State")->Position, Vector2(0, 80));
    EXPECT_NEAR(BarOf(second, "BloodBar/n3"), 100, 0.001);
    // The last digit is 1, as for a first enemy: the removed one no longer counts.
    EXPECT_EQ(SkeletonOf(second).SortingOrder, 3021);
}

TEST_F(EnemyViews, ParticlesAndAnimatorsThatWereStoppedRunAgainForTheNextEnemy) {
    WritePrefab("Enemy", "enemy", R"({"Behaviours": [$Skeleton], "Children": [
        {"Name": "smoke", "Behaviours": [{"Type": "Particles", "Loop": true}]},
        {"Name": "rotor", "Behaviours": [{"Type": "Sprite"}, {"Type": "Animator", "Clips": {"idle": {}}}]}]})");
    Start();
    EnemyEntity& enemy = ShowEnemy();
    const ParticleSystem& smoke = *NodeOf(enemy, "smoke").Get<ParticleSystem>();
    const Animator& rotor = *NodeOf(enemy, "rotor").Get<Animator>();
    // Both references point into the pooled view and stay usable after the enemy is removed. The
    // next enemy is expected to receive the same view with its parts running.
    enemy.EntityView->StopParticleName("smoke");
    enemy.EntityView->StopAnimatorName("rotor");
    EXPECT_FALSE(smoke.IsPlaying());
    EXPECT_FALSE(rotor.IsEnabled());

    Remove(enemy);
    ShowEnemy();
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_TRUE(rotor.IsEnabled());
}

TEST_F(EnemyViews, OrderIsByBaseThenKindThenCount) {
    AiTypeInfo& aiType = fight->AddEnemy(2).AiTypeList[0];
    aiType.SetSortingOrder = true;
    aiType.SortingOrder = -1;
    Start();
    EXPECT_EQ(SkeletonOf(ShowEnemy()).SortingOrder, 3011);
    EXPECT_EQ(SkeletonOf(ShowEnemy()).SortingOrder, 3012);
    // The order is base * 1000 + kind * 10 + count. The first two enemies share a kind and give
    // 3011 and 3012. The third has a base of -1, kind 2 and count 3, which makes -1000 + 20 + 3 =
    // -977.
    EXPECT_EQ(SkeletonOf(ShowEnemy({1, 1}, 2)).SortingOrder, -1000 + 23);
}

TEST_F(EnemyViews, FlashRisesThenCutsOff) {
    Start();
    EnemyEntity& enemy = ShowEnemy();
    // The values follow a quarter of a sine wave over 100: at 50 left it is sin 45° = 0.707, and
    // at 1 left almost 1. At 0 the flash is switched off with -1 instead of staying at its peak.
    for (const auto& [remainTime, intensity] : {std::pair{100, 0.0f}, {50, 0.707f}, {1, 1.0f}, {0, -1.0f}}) {
        enemy.Attribute->FlashRemainTime = remainTime;
        Redraw();
        EXPECT_NEAR(FlashOf(enemy), intensity, 0.001) << remainTime;
    }
}

TEST_F(EnemyViews, ARiderFollowsItsBoneOnlyWhileItIsThatParents) {
    Start();
    EnemyEntity& parent = ShowEnemy({700, 1500});
    EnemyEntity& rider = ShowRider(parent);
    const Node& node = NodeOf(rider);
    parent.Transform.Pos = {600, 1400};
    Redraw();
    // The bone sits 60 above the parent's origin, so a parent at 1400 puts the rider at 1460.
    EXPECT_NEAR_VECTOR(node.Position, 600, 1460);

    Remove(parent);
    // The new enemy may take over the pooled view the rider was bound to. The rider has to notice
    // that the parent is gone, or it would jump to the stranger's place.
    ShowEnemy({50, 50});
    EXPECT_NEAR_VECTOR(node.Position, 600, 1460);
}

TEST_F(EnemyViews, AViewThatOnceRodeMovesAgainForAnUnboundEnemy) {
    Start();
    EnemyEntity& rider = ShowRider(ShowEnemy());
    const Node& node = NodeOf(rider);
    Remove(rider);
    // Only the same node can show the fault: a follower left switched on would keep pulling it to
    // the old bone.
    ASSERT_EQ(&NodeOf(ShowEnemy({30, 40})), &node);
    EXPECT_EQ(node.Position, Vector2(30, 40));
}

TEST_F(EnemyViews, ARiderWithoutAFollowerIsReportedOnce) {
    WritePrefab("Enemy", "loose", "{}");
    EnemyInfo& row = fight->AddEnemy(2);
    row.PrefabName = "loose";
    row.EnemyName = "Turret";
    Start();
    ShowRider(ShowEnemy(), 2);
    // An empty prefab has no follower. The message names the enemy's id and name, and there must
    // be just one.
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"2 Turret 设置了绑定骨骼但不存在BoneFollower组件！"});
}

TEST_F(EnemyViews, AnAnimatorIsTriggeredAndRewoundForTheNextEnemy) {
    WritePrefab("Enemy", "enemy", R"({"Behaviours": [{"Type": "Sprite"},
                                                     {"Type": "Animator", "Clips": {"idle": {}, "fire": {}}}]})");
    Row().UseAnimator = true;
    Start();
    EnemyEntity& enemy = ShowEnemy();
    const Animator& animator = *NodeOf(enemy).Get<Animator>();
    enemy.EntityView->ChangeAnimation("fire", false);
    EXPECT_EQ(animator.ClipName(), "fire");
    // Called with false, the change selects the clip but leaves the animator disabled. The next
    // enemy has to start from idle again.
    EXPECT_FALSE(animator.IsEnabled());
    Remove(enemy);
    ShowEnemy();
    EXPECT_EQ(animator.ClipName(), "idle");
}

TEST_F(EnemyViews, ThePanelShowsForTheHurtTheEliteAndTheValuable) {
    fight->Level.LevelSpecialMode = LevelSpecialMode::ScoreMatch;
    // A score of 1 does not count as valuable and shows no panel, whereas a score of 2 does.
    Row().AiTypeList[0].ScoreMatchScore = 1;
    fight->AddEnemy(2, EnemyType::Elite);
    fight->AddEnemy(3).AiTypeList[0].ScoreMatchScore = 2;
    Start();
    EnemyEntity& plain = ShowEnemy();
    const EnemyEntity& elite = ShowEnemy({100, 1500}, 2);
    const EnemyEntity& valuable = ShowEnemy({1300, 1500}, 3);
    Tick(2);
    EXPECT_FALSE(PanelOf(plain).Visible);
    EXPECT_TRUE(PanelOf(elite).Visible);
    EXPECT_TRUE(PanelOf(valuable).Visible);
    EXPECT_EQ(PanelOf(valuable).GetChild("ScoreMatchScore").Text(), "+2");

    plain.Attribute->CurHp = 250;
    Redraw();
    EXPECT_TRUE(PanelOf(plain).Visible);
    // Being hurt opens the panel of the plain enemy, but its score stays hidden.
    EXPECT_FALSE(PanelOf(plain).GetChild("ScoreMatchBg").Visible);

    // Changing the shared row after the view is shown takes effect with the next redraw. Each
    // player's health then fills a bar of its own, 100 giving 10 percent and 900 giving 90.
    Row().EnemyType = EnemyType::PvpProp;
    plain.CurHpByPlayerA = 100;
    plain.CurHpByPlayerB = 900;
    Redraw();
    EXPECT_NEAR(BarOf(plain), 10, 0.001);
    EXPECT_NEAR(BarOf(plain, "BloodBar2"), 90, 0.001);
}

TEST_F(EnemyViews, WhatThePrefabLacksIsReportedOnceAndSkipped) {
    WritePrefab("Enemy", "enemy", R"({"Behaviours": [$Skeleton], "Children": [
        {"Name": "State", "Behaviours": [{"Type": "UiPanel", "Url": "ui://Fight/Bare"}]}]})");
    Row().RotateTransform = "absent";
    Start();
    EnemyEntity& enemy = ShowEnemy();
    enemy.Transform.Deg = 30;
    enemy.Attribute->CurHp = 1;
    // Asked for twice, the missing animation may be warned about only once.
    for (int time = 0; time < 2; ++time) enemy.EntityView->ChangeAnimation("somersault", true);
    Tick(2);
    // The named child is missing, so the root itself is turned.
    EXPECT_EQ(NodeOf(enemy).Rotation, 30);
    const auto isAboutIt = [](const std::string& line) { return line.find("somersault") != line.npos; };
    EXPECT_EQ(std::ranges::count_if(app.Logs.Messages(LogLevel::Warning), isAboutIt), 1);
}

}  // namespace
}  // namespace tavro
