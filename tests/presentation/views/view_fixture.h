#pragma once

#include <gtest/gtest.h>

#include "fight/entities/bullet_entity.h"
#include "fight/entities/prop_entity.h"
#include "platform/engine/animation/skeleton.h"
#include "platform/ui/widgets/progress_bar.h"
#include "presentation/fight_component.h"
#include "presentation/game_view.h"
#include "presentation/views/entity_logic_view.h"
#include "support/client/app_run.h"
#include "support/client/engine_fixture.h"
#include "support/test_fight.h"

namespace tavro {

/// A test fight that the whole client shows. Every prefab has a small default; the test fails on a logged error.
class ViewFixture : public ::testing::Test {
protected:
    /// A skeleton's entry, with every animation and skin that the tests name.
    static const std::string SkeletonEntry;
    /// A child "State" at (0, 80) with all the widgets.
    static const std::string StateChild;

    ViewFixture();
    void TearDown() override;

    /// `folder` is "Enemy", "Bullet" and so on. In `json`, $Skeleton and $State stand for the two above.
    void WritePrefab(std::string_view folder, std::string_view name, std::string json);

    /// Launches the client, unless it runs already, and shows `*fight` up to its first views.
    void Start();
    /// Shuts the fight down, and makes a new one to be started. The views wait in their pools.
    void NextFight();

    /// Frames of one tick each.
    void Tick(int32_t count = 1);
    /// Frames without time, enough for views to be loaded and shown.
    void Settle();
    /// One frame without time in which every view snaps to its entity.
    void Redraw();

    /// The prefab "v_1", before the start.
    static void GiveWing(FightPlayer& player);
    EnemyEntity& ShowEnemy(LVector2 pos = {720, 1500}, int32_t enemyId = TestFight::EnemyId);
    PropEntity& ShowProp(int32_t propId);
    /// A bullet with the prefab "bolt" that stands still for ever.
    static BulletBoxInfo StillBolt();
    BulletEntity& ShowBullet(const BulletBoxInfo& box, BaseEntity& owner, LVector2 pos = {100, 1000});
    /// Destroys the entity, and waits until its view is in the pool.
    void Remove(BaseEntity& entity);
    /// Lays an endless buff that has no effect on the entity.
    std::shared_ptr<EnergyBuff> Buff(BaseEntity& entity, const std::string& icon);

    static EntityLogicView& ViewOf(const BaseEntity& entity);
    static Node& NodeOf(const BaseEntity& entity, std::string_view path = "");
    static Skeleton& SkeletonOf(const BaseEntity& entity);
    static WidgetGroup& PanelOf(const BaseEntity& entity, std::string_view child = "State");
    static double BarOf(const BaseEntity& entity, std::string_view bar = "BloodBar");
    /// -1 when it does not flash.
    static float FlashOf(const BaseEntity& entity);
    static GameView& View() { return *GameEntry::Fight->GameView; }

    std::vector<std::string> TakeErrors();

    std::shared_ptr<TestFight> fight;
    AppRun app;

private:
    void MakeFight();
    void Launch();

    int32_t m_LastRowId = 100;
};

}  // namespace tavro
