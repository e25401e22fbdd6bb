// The bullet, prop, background and camera systems.

#include "fight/entities/background_entity.h"
#include "fight/entities/bullet_box_entity.h"
#include "fight/entities/camera_entity.h"
#include "fight/entities/prop_entity.h"
#include "fight/systems/camera_system.h"
#include "fight/systems/prop_system.h"
#include "fight/systems/systems_fixture.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using BulletBoxes = SystemsTest;
using Props = SystemsTest;
using Backgrounds = SystemsTest;
using CameraEvents = SystemsTest;

// With five rows and a count of 2, three rows are struck out at random and the two left keep their
// order. The expected list holds pointers, so the result must refer to the bullet's own rows and
// not to copies.
TEST_F(BulletBoxes, ARandomChoiceKeepsTheRowsOrderAndLeavesTheRowAlone) {
    BulletInfo& bullet = AddBullet(5, std::vector<BulletBoxInfo>(5));
    bullet.RandomBoxCount = 2;
    Start();

    const auto twin = TwinStream(3);
    std::vector<const BulletBoxInfo*> expected;
    for (const BulletBoxInfo& row : bullet.BoxInfoList) expected.push_back(&row);
    // Draws from 5, 4 and then 3 remaining rows; the upper bound is excluded, so the index always
    // fits.
    for (const int count : {5, 4, 3}) expected.erase(expected.begin() + twin->Range(0, count));
    EXPECT_THAT(Bullets().GetBoxInfoList(bullet), testing::ElementsAreArray(expected));

    // A count of 0 means no choice at all, and a count of 5 or more leaves nothing to strike out.
    // Neither may draw a number, which the comparison with the twin afterwards confirms. The full
    // size also shows that the first call removed nothing from the row.
    for (const int count : {0, 5, 9}) {
        bullet.RandomBoxCount = count;
        EXPECT_EQ(Bullets().GetBoxInfoList(bullet).size(), 5U);
    }
    EXPECT_EQ(Random().Next(), twin->Next());
}

TEST_F(BulletBoxes, NeedARowAndAnOwner) {
    AddStillBullet(5);
    Start();
    // An unknown id and a missing owner are passed over without an error. A box without delay
    // releases its first bullet as it is made, so a box created here would show up in the list of
    // bullets.
    Bullets().CreateBulletBox(404, Hero(), {});
    Bullets().CreateBulletBoxEffect(5, nullptr, {});
    Bullets().CreateMagnet(5, nullptr, {});
    EXPECT_THAT(BulletIds(), IsEmpty());
}

TEST_F(BulletBoxes, CarryWhatTheirKindIsGiven) {
    // The delay holds the bullets back, so that the boxes can be examined as they were created.
    AddStillBullet(5).ActiveDelay = 1000;
    AddIdleSkill(100);
    Start();
    EnemyEntity& enemy = SpawnEnemy();
    const std::vector<BaseEntity*> locked{&enemy};

    Bullets().CreateBulletBox(5, Hero(), {.SkillId = 100, .SkillPartId = 1, .SkillLv = 3, .LockTargetList = locked});
    // Owner and source differ on purpose: the team B comes from the enemy that owns the box, while
    // the hero is merely recorded as the source. Without a list of locked targets the box holds
    // null, not an empty list.
    Bullets().CreateBulletBoxEffect(5, &enemy, {}, nullptr, &Hero());
    Bullets().CreateMagnet(5, &Player(), {});

    const std::vector<BulletBoxEntity*> boxes = All<BulletBoxEntity>();
    ASSERT_EQ(boxes.size(), 3U);
    EXPECT_EQ(boxes[0]->BelongSkillLv, 3);
    EXPECT_THAT(*boxes[0]->LockTargetList, ElementsAre(&enemy));
    EXPECT_EQ(boxes[1]->BulletType, BulletType::Effect);
    EXPECT_EQ(boxes[1]->EntityTeam, EntityTeam::B);
    EXPECT_EQ(boxes[1]->SourceEntity, &Hero());
    EXPECT_EQ(boxes[1]->LockTargetList, nullptr);
    EXPECT_EQ(boxes[2]->BulletType, BulletType::Magnet);
}

TEST_F(BulletBoxes, ABulletMovesInTheTickOfItsRelease) {
    BulletBoxInfo& row = AddStillBullet(5);
    row.ActiveDelay = 60;
    // At 1000 units a second, a tick of 30 ms moves the bullet by 30. Stopping at the first tick
    // that has a bullet must therefore find it at 530, not still at its starting height of 500.
    row.PathInfoList[0].FlySpeed = {0, 1000};
    Start();
    Bullets().CreateBulletBoxEffect(5, &Player(), Player().Transform.Pos);

    StepUntil([&] { return !BulletIds().empty(); });
    EXPECT_EQ(All<BulletEntity>()[0]->Transform.Pos, LVector2(720, 530));
}

TEST_F(BulletBoxes, AreClearedByIdBySourceOrAltogether) {
    Tuning.BerserkScreenEffectId = 5;
    for (const int id : {5, 6, 7}) {
        BulletBoxInfo& row = AddStillBullet(id);
        // A second release, 1000 ms later, keeps each box alive after its first bullet, so that
        // boxes and bullets can be counted apart.
        row.LoopCount = 2;
        row.LoopDelay = 1000;
    }
    Start();
    Bullets().CreateBulletBoxEffect(5, &Player(), {});
    Bullets().CreateBulletBoxEffect(6, &Player(), {}, nullptr, &Hero());
    Bullets().CreateBulletBoxEffect(7, &Player(), {});

    Bullets().ClearBerserkBullet();
    EXPECT_THAT(BulletIds(), ElementsAre(6, 7));
    Bullets().ClearBulletByEntity(&Hero());
    EXPECT_THAT(BulletIds(), ElementsAre(7));
    // Two of three bullets are gone but only one box, so one of the two clears above spares the
    // box. ClearAllBullet must take the remaining boxes as well, or they would release again.
    EXPECT_EQ(All<BulletBoxEntity>().size(), 2U);
    Bullets().ClearAllBullet();
    EXPECT_THAT(BulletIds(), IsEmpty());
    EXPECT_THAT(All<BulletBoxEntity>(), IsEmpty());
}

TEST_F(Props, AreReplacedOnceByTheLevel) {
    AddProp(6, PropType::Coin);
    // The first matching row wins and its result is not looked up again: 5 becomes 6, neither 8
    // nor 7. Asking for 6 directly gives 7, which has no row, and the error names that
    // replacement.
    Level.PropReplaceList = {{5, 6}, {6, 7}, {5, 8}};
    Start();

    EXPECT_EQ(World().PropSystem->CreateProp(5, 0, {}, PropSystem::AnyPlayer)->PropId, 6);
    EXPECT_THAT(Stats().GetAllPropCreateCount(), ElementsAre(std::pair(6, 1)));
    EXPECT_ERROR(World().PropSystem->CreateProp(6, 0, {}, PropSystem::AnyPlayer), DataError, "7");
    // The failed creation left no entity behind.
    EXPECT_EQ(All<PropEntity>().size(), 1U);
}

TEST_F(Props, ThatCallADragonNeedTheFirstPlayerToOwnOne) {
    AddProp(6, PropType::ActiveDragon);
    Start();
    const auto create = [&] { return World().PropSystem->CreateProp(6, 0, {}, PropSystem::AnyPlayer); };

    // Refusal is a null result, not an error. It happens without dragon data and also with data
    // whose id has not been set; the refused attempts are not counted as created.
    EXPECT_EQ(create(), nullptr);
    const auto dragon = std::make_shared<FightDragon>();
    Player().DragonData = dragon;
    EXPECT_EQ(create(), nullptr);
    dragon->DragonId = 70;
    EXPECT_NE(create(), nullptr);
    EXPECT_EQ(Stats().GetPropCreateCount(6), 1);
}

TEST_F(Backgrounds, HaveThreeTilesALayerMirroredWhenItScrollsUp) {
    BackgroundInfo& background = AddRow(BackgroundInfo());
    background.BackgroundId = 8;
    // The sign of the second number sets the direction. Tiles lie one length apart, 2000 upwards
    // in the first layer and 1000 downwards in the second. The two reset values differ by three
    // lengths, 6000 and 3000, so a tile that jumps lands at the far end of its row without a gap.
    background.BgLayerInfoList = {{2000, 1, 0, false}, {1000, -1, 0, false}};
    SetUpData.Background = 8;
    Start();

    std::vector<std::string> tiles;
    for (const BackgroundEntity* tile : All<BackgroundEntity>()) {
        tiles.push_back(Format("{0} {1} {2} {3}", tile->PrefabName, tile->Transform.Pos.y.ToInt(),
                               tile->ResetTarget.ToInt(), tile->ResetPosition.ToInt()));
    }
    EXPECT_THAT(tiles, ElementsAre("background8_1 -500 -3500 2500", "background8_1 1500 -3500 2500",
                                   "background8_1 3500 -3500 2500", "background8_2 500 2000 -1000",
                                   "background8_2 -500 2000 -1000", "background8_2 -1500 2000 -1000"));
}

TEST_F(Backgrounds, OfATestFightComeFirstAndMustExist) {
    SetUpData.Background = Level.BackgroundId;
    Load();
    // Set between loading and starting: the valid background of the set-up is still there, yet the
    // error names 404, so the test setting takes precedence.
    Settings.TestBackground = 404;
    EXPECT_ERROR(Simulator().StartSimulate(), DataError, "404");
}

TEST_F(CameraEvents, IdZeroIsNone) {
    CameraEventInfo later;
    // The event is still pending when the entities are listed. Id 0 has no row either, but it is
    // skipped without an error.
    later.ActiveDelay = 1000;
    AddCamera(4, {later});
    Start();
    for (const int id : {0, 4}) World().CameraSystem->CreateCameraEvent(id);
    EXPECT_THAT(All<CameraEntity>(), ElementsAre(testing::Field(&CameraEntity::CameraId, 4)));
}

}  // namespace
}  // namespace tavro
