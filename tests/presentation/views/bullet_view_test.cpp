/*
 * Shows bullets through real prefabs and checks the nodes, sprites, skeletons and particles that
 * result. The prefab written by the fixture starts from values that are easy to tell apart, such
 * as a skeleton alpha of 0.5 and a shape rotation of 30, so that both a change and its undoing can
 * be seen. Tests set up the bullet box and the fight first, then start, show a bullet and redraw
 * after changing its logic state. Views are pooled, so several tests remove a bullet and look at
 * what the next one inherits.
 */
#include "app/screen/camera_component.h"
#include "app/server/server_data_component.h"
#include "platform/engine/animation/particle_system.h"
#include "platform/engine/drawing/sprite_renderer.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/framework/setting_store.h"
#include "presentation/views/view_fixture.h"

namespace tavro {
namespace {

struct BulletViews : ViewFixture {
    BulletViews() {
        WritePrefab("Bullet", "bolt", R"({"Behaviours": [
            {"Type": "Skeleton", "SortingLayer": "Effect", "Clips": {"fire": {}}, "Material": {"Floats": {"Alpha": 0.5}}},
            {"Type": "Sprite", "SortingLayer": "Bullet"}], "Children": [$State,
            {"Name": "tail", "Active": false, "Behaviours": [{"Type": "Particles", "Loop": true, "Stretch": true,
             "ShapeRotation": 30, "Material": {"Floats": {"_Alpha": 1}}}]}]})");
    }

    static SpriteRenderer& SpriteOf(const BulletEntity& bullet) { return *NodeOf(bullet).Get<SpriteRenderer>(); }
    static ParticleSystem& TailOf(const BulletEntity& bullet) { return *NodeOf(bullet, "tail").Get<ParticleSystem>(); }
};

// The setting's key ends in the Uin, here 7. Without a stored value the bullet stays opaque and on
// its prefab's layer.
TEST_F(BulletViews, OwnBulletsFadeByTheDifferenceToTheSetting) {
    Start();
    GameEntry::ServerData->Uin = 7;
    BulletEntity& opaque = ShowBullet(StillBolt(), fight->Hero());
    EXPECT_EQ(ViewOf(opaque).Group().Name, "BulletSelf");
    EXPECT_EQ(SpriteOf(opaque).SortingLayer, "Bullet");
    Remove(opaque);

    GameEntry::Setting->SetInt("Setting.SelfBulletAlpha7", 60);
    // Leaves a view in the pool that was already faded to 0.6. If fading built up, the next bullet
    // would come out at 0.36.
    Remove(ShowBullet(StillBolt(), fight->Hero()));
    const BulletEntity& bullet = ShowBullet(StillBolt(), fight->Hero());
    EXPECT_NEAR(SpriteOf(bullet).Tint.A, 0.6, 0.001);
    EXPECT_EQ(SpriteOf(bullet).SortingLayer, "BulletSelf");
    EXPECT_EQ(SkeletonOf(bullet).SortingLayer, "Effect");

    // A setting of 5 is raised to the lower limit of 0.2. The factor applies to the prefab's own
    // alpha, so the skeleton ends at 0.5 * 0.2 = 0.1, whatever the earlier 0.6 did.
    GameEntry::Setting->SetInt("Setting.SelfBulletAlpha7", 5);
    bullet.EntityView->ForceSetSelfBulletAlpha();
    EXPECT_NEAR(SpriteOf(bullet).Tint.A, 0.2, 0.001);
    EXPECT_NEAR(SkeletonOf(bullet).Material.Opacity(), 0.1, 0.001);
    // Particles are faded through an override, and the material itself keeps its alpha of 1.
    EXPECT_NEAR(TailOf(bullet).Override.value().Opacity(), 0.2, 0.001);
    EXPECT_EQ(TailOf(bullet).Material.Opacity(), 1);
}

TEST_F(BulletViews, TeamBulletsAreFaintAndHostileOnesTurnedRound) {
    fight->AddPlayer();
    Start();
    const BulletEntity& friendly = ShowBullet(StillBolt(), fight->Hero(1));
    EXPECT_NEAR(SpriteOf(friendly).Tint.A, 0.2, 0.001);
    EXPECT_EQ(SpriteOf(friendly).SortingLayer, "BulletTeam");

    BulletEntity& hostile = ShowBullet(StillBolt(), ShowEnemy());
    // Raw values count thousandths, so this is 270.9 degrees. The view drops the fraction and
    // takes off half a turn for a hostile bullet: 270 - 180 = 90.
    hostile.Transform.Deg = LFloat::Raw(270900);
    Redraw();
    EXPECT_EQ(SpriteOf(hostile).Tint.A, 1);
    EXPECT_EQ(NodeOf(hostile).Rotation, 90);
}

TEST_F(BulletViews, ALaserStretchesFromWhomItFollows) {
    BulletBoxInfo box = StillBolt();
    box.SpecialType = SpecialBulletEffect::LaserEffect;
    box.LaserStartSize = 100;
    Start();
    EnemyEntity& enemy = ShowEnemy({700, 1500});
    BulletEntity& laser = ShowBullet(box, enemy, {700, 1450});
    // The bullet is still where the laser starts, so the length is 0 and nothing is drawn.
    EXPECT_NEAR_VECTOR(NodeOf(laser).Scale, 0, 1);
    EXPECT_EQ(NodeOf(laser).Rotation, -180);

    enemy.Transform.Pos = {600, 1500};
    laser.Transform.Pos = {600, 1750};
    Redraw();
    // The start keeps its first offset of (0, -50) from the enemy, which gives (600, 1450). From
    // there to the bullet at 1750 is 300, or 3 times the LaserStartSize of 100. The direction is
    // 90 degrees upwards, less the half turn of a hostile bullet: -90.
    EXPECT_NEAR_VECTOR(NodeOf(laser).Position, 600, 1450);
    EXPECT_NEAR_VECTOR(NodeOf(laser).Scale, 3, 1);
    EXPECT_NEAR(NodeOf(laser).Rotation, -90, 0.001);
}

TEST_F(BulletViews, AFullScreenEffectCoversTheCamera) {
    BulletBoxInfo box = StillBolt();
    box.SpecialType = SpecialBulletEffect::FullScreenEffect;
    Start();
    const BulletEntity& effect = ShowBullet(box, fight->Hero());
    EXPECT_NEAR_VECTOR(NodeOf(effect).Position, 720, 1200);
    // Both axes get the same factor, about 1.263, so the effect is enlarged without being
    // distorted.
    EXPECT_NEAR_VECTOR(NodeOf(effect).Scale, 1440 / 1140.0, 1440 / 1140.0);
}

TEST_F(BulletViews, SpeedMirroringAndAnimationEndWithTheBullet) {
    BulletBoxInfo box = StillBolt();
    box.AnimatorSpeed = 2;
    box.PathInfoList[0].NeedChangeAnim = true;
    box.PathInfoList[0].ChangeAnimName = "fire";
    fight->AddOpponent();
    Start();
    // A bullet of the opponent is mirrored: the sign of the shape rotation and of the vertical
    // scale flips, while the speed comes from the box.
    BulletEntity& mirrored = ShowBullet(box, fight->Hero(1));
    const ParticleSystem& tail = TailOf(mirrored);
    EXPECT_TRUE(tail.IsRunning());
    EXPECT_NEAR(tail.Speed, 2, 0.001);
    EXPECT_EQ(tail.ShapeRotation, -30);
    EXPECT_EQ(tail.Owner().Scale.y, -1);
    EXPECT_EQ(SkeletonOf(mirrored).Track.ClipName(), "fire");

    Remove(mirrored);
    const BulletEntity& plain = ShowBullet(StillBolt(), ShowEnemy());
    // The checks that follow mean something only if the second bullet got the very same pooled
    // view, hence an assertion that ends the test.
    ASSERT_EQ(&TailOf(plain), &tail);
    EXPECT_EQ(tail.Speed, 1);
    EXPECT_EQ(tail.ShapeRotation, 30);
    EXPECT_EQ(tail.Owner().Scale.y, 1);
    EXPECT_EQ(SkeletonOf(plain).Track.ClipName(), "");
}

TEST_F(BulletViews, AMissingAnimationIsLogged) {
    BulletBoxInfo box = StillBolt();
    box.PathInfoList[0].NeedChangeAnim = true;
    box.PathInfoList[0].ChangeAnimName = "spin";
    Start();
    const BulletEntity& bullet = ShowBullet(box, fight->Hero());
    // The prefab has a clip called fire but none called spin. Comparing the whole list also proves
    // that the fault is logged just once.
    EXPECT_EQ(TakeErrors(), std::vector{Format("查找子弹动画失败 子弹id:{0} 动画名:spin", bullet.BulletId)});
}

TEST_F(BulletViews, OnlyAShieldShowsItsBar) {
    Start();
    BulletEntity& bullet = ShowBullet(StillBolt(), fight->Hero());
    EXPECT_FALSE(PanelOf(bullet).Visible);
    bullet.BulletType = BulletType::Shield;
    bullet.ShieldMaxHp = 200;
    bullet.ShieldCurHp = 50;
    Redraw();
    EXPECT_TRUE(PanelOf(bullet).Visible);
    // 50 of 200 points fill the bar to 25 percent.
    EXPECT_NEAR(BarOf(bullet), 25, 0.001);
    // The bullet became a shield by hand, so its type is put back before the fight is torn down.
    bullet.BulletType = BulletType::Normal;
}

}  // namespace
}  // namespace tavro
