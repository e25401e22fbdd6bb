/*
 * Checks how heroes and player ships are drawn, by changing the fight's own entities and then
 * reading back the nodes, skeletons and widgets of their views. A test sets up players and tuning
 * first, starts the fight, edits an entity, and runs frames through Redraw, Tick or Settle so that
 * the view picks the change up. Several tests go on into a second fight, because views return to
 * pools and must come out again without traces of their last use.
 */
#include "app/utility/asset_utility.h"
#include "fight/combat/buffs/counter_buffs.h"
#include "fight/systems/hero_system.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/ui/widgets/image_widget.h"
#include "platform/ui/world_panel.h"
#include "presentation/panels/general_state.h"
#include "presentation/prediction/local_hero.h"
#include "presentation/prediction/local_player.h"
#include "presentation/views/entity_extension.h"
#include "presentation/views/view_fixture.h"

namespace tavro {
namespace {

struct HeroViews : ViewFixture {
    void StartMulti() {
        // The mode has to be set before Start, which loads the fight.
        fight->Settings.FightMode = FightMode::Multi;
        Start();
        // As the first frame from the server would.
        fight->World().ViewService->ApplyAddView();
        Settle();
    }

    static int32_t StyleOf(const HeroEntity& hero) {
        return PanelOf(hero).GetChild<WidgetGroup>("BloodBar").GetController("c1").Page();
    }

    /// Shows the entity once more, as a shadow copy.
    Node& ShowShadowCopy(BaseEntity& entity) {
        // The entity is already shown under its own id, so the copy needs another one. The offset
        // keeps it apart from the ids in use.
        const int32_t id = entity.EntityId + 100000;
        EntityExtension::ShowEntity(*GameEntry::Entity, id, entity.EntityType, entity.PrefabName, &entity);
        Settle();
        return GameEntry::Entity->GetEntity(id)->GetNode();
    }
};

TEST_F(HeroViews, FlashBlinksFromDarkAndShakeSwingsAside) {
    Start();
    HeroEntity& hero = fight->Hero();
    // Out of 600 ms.
    for (const auto& [remainTime, intensity] : {std::pair{600, 0.0f}, {540, 0.5f}, {480, 1.0f}, {0, -1.0f}}) {
        hero.Attribute.FlashRemainTime = remainTime;
        Redraw();
        EXPECT_NEAR(FlashOf(hero), intensity, 0.001) << remainTime;
    }

    // Three swings of 20 units in 400 ms: three quarters of one are left.
    hero.DamageShakeTime = 100;
    Redraw();
    EXPECT_NEAR(NodeOf(hero).Position.x, hero.Transform.Pos.x.ToFloat() - 20, 1);
}

TEST_F(HeroViews, InvisibilityIsHalfAlphaThenBlinksByWholeSettings) {
    // Raw values are thousandths, so both settings are 2.9. The expected alphas fit a speed of 2:
    // 2.5 s * 2 = 5, where a wave between 0 and 1 is at its top, giving 0.5 + 0.5 = 1. A speed of
    // 2.9 would give 7.25 and an alpha of 0.875. At 3.5 s the blinking has not begun, and alpha
    // rests at 0.5.
    fight->Tuning.InvisibleFadeTime = LFloat::Raw(2900);
    fight->Tuning.InvisibleFadeSpeed = LFloat::Raw(2900);
    // Without a wing the ship uses the prefab "empty", which has no skeleton whose alpha could be
    // read.
    GiveWing(fight->PlayerData());
    Start();
    for (const auto& [remain, alpha] : {std::pair{1000, 0.5f}, {1750, 0.75f}, {2500, 1.0f}, {3500, 0.5f}}) {
        fight->World().HeroSystem->EnterInvisible(LFloat::Raw(remain));
        Redraw();
        EXPECT_NEAR(SkeletonOf(fight->Hero()).Color.A, alpha, 0.001) << remain;
        EXPECT_NEAR(SkeletonOf(fight->Player()).Color.A, alpha, 0.001) << remain;
    }
}

TEST_F(HeroViews, PlaysItsStateAndQueuedSkills) {
    Start();
    HeroEntity& hero = fight->Hero();
    Skeleton& skeleton = SkeletonOf(hero);
    EXPECT_EQ(skeleton.Track.ClipName(), "idle");
    hero.AnimationState = AnimationStateType::Custom;
    hero.CustomAnimName = "wait";
    Redraw();
    EXPECT_EQ(skeleton.Track.ClipName(), "wait");

    hero.AnimationState = AnimationStateType::Skill;
    // The durations are in milliseconds. After 0.4 s "skill" is still playing, and at 0.6 s in
    // total its 500 ms are over and "fire" follows. Had ProcessFastForwardFinish restarted the
    // queue in between, the second Advance would only have reached 0.2 s.
    hero.EntityView->PlaySkillAnimation({{"skill", 500}, {"fire", 5000}});
    Redraw();
    skeleton.Advance(0.4f);
    View().ProcessFastForwardFinish();
    EXPECT_EQ(skeleton.Track.ClipName(), "skill");
    skeleton.Advance(0.2f);
    EXPECT_EQ(skeleton.Track.ClipName(), "fire");

    hero.AnimationState = AnimationStateType::Left;
    // No frame runs here, so this call by itself brings the clip in line with the state, and cuts
    // "fire" off long before its 5000 ms are up.
    View().ProcessFastForwardFinish();
    EXPECT_EQ(skeleton.Track.ClipName(), "left");
}

TEST_F(HeroViews, SidesDifferInBarTintFacingAndShadow) {
    fight->Tuning.OtherPlayerColor = {LFloat::half, LFloat::half, LFloat::half};
    fight->AddPlayer();
    GiveWing(fight->AddOpponent());
    Start();
    // Page 0 is the local player's bar, 2 a team mate's and 1 an opponent's.
    EXPECT_EQ((std::vector{StyleOf(fight->Hero(0)), StyleOf(fight->Hero(1)), StyleOf(fight->Hero(2))}),
              (std::vector{0, 2, 1}));
    EXPECT_NEAR(SkeletonOf(fight->Hero(1)).Color.R, 0.5, 0.001);
    EXPECT_EQ(SkeletonOf(fight->Hero(2)).Color.R, 1);

    GamePlayer& opponent = fight->Player(2);
    opponent.PrefabScale = 2;
    Redraw();
    // Both axes are negated, which turns the opponent's ship by half a turn, and the prefab scale
    // of 2 is kept in the size.
    EXPECT_NEAR_VECTOR(NodeOf(opponent).Scale, -2, -2);
    EXPECT_FALSE(NodeOf(opponent, "main/shadow").IsActive());
    EXPECT_FALSE(PanelOf(opponent, "PlayerLabel").Visible);
    // This player has no wing, yet its hero casts no shadow here, unlike in the next test, where
    // the fight has no opponent.
    EXPECT_FALSE(NodeOf(fight->Hero(), "shadow").IsActive());
}

TEST_F(HeroViews, TheWingCastsTheShadowWhileItIsShown) {
    GiveWing(fight->AddPlayer());
    Start();
    const GamePlayer& ship = fight->Player(1);
    // The prefab says 3, so this order comes from the view.
    EXPECT_EQ(SkeletonOf(ship).SortingOrder, -99);
    EXPECT_TRUE(PanelOf(ship, "PlayerLabel").Visible);
    EXPECT_EQ(PanelOf(ship, "PlayerLabel").GetController("PlayerIndex").Page(), 1);
    EXPECT_TRUE(NodeOf(fight->Hero(0), "shadow").IsActive());
    EXPECT_FALSE(NodeOf(fight->Hero(1), "shadow").IsActive());

    View().ShowWing(false);
    Redraw();
    EXPECT_FALSE(NodeOf(ship, "wing").IsActive());
    EXPECT_TRUE(NodeOf(fight->Hero(1), "shadow").IsActive());

    // The pooled view finds its wing again.
    NextFight();
    // This time the local player gets the wing, so its ship can take the view whose wing node was
    // switched off above.
    GiveWing(fight->PlayerData());
    Start();
    EXPECT_TRUE(NodeOf(fight->Player(), "wing").IsActive());
}

TEST_F(HeroViews, OnlyTheLocalPlayerOfAMultiFightIsPredicted) {
    fight->AddPlayer();
    StartMulti();
    EXPECT_TRUE(View().GetLocalHero(fight->Hero(0).EntityId));
    EXPECT_FALSE(View().GetLocalHero(fight->Hero(1).EntityId));
    EXPECT_FALSE(View().GetLocalPlayer(fight->Player(1).EntityId));

    GamePlayer& ship = fight->Player();
    const float predictedX = NodeOf(ship).Position.x;
    // A predicted ship is placed by the prediction, so moving the entity leaves the node where it
    // was, even in a frame that makes views snap.
    ship.Transform.Pos.x += 100;
    Redraw();
    EXPECT_EQ(NodeOf(ship).Position.x, predictedX);

    ship.IsDead = true;
    Redraw();
    EXPECT_EQ(ship.EntityView, nullptr);
    EXPECT_FALSE(View().GetLocalPlayer(ship.EntityId));
}

TEST_F(HeroViews, APooledViewDoesNotEndALaterFightsPrediction) {
    StartMulti();
    // A second view of each, so that one is left in the pool during the next fight.
    ShowShadowCopy(fight->Hero());
    ShowShadowCopy(fight->Player());
    NextFight();
    StartMulti();
    // These fills run while the fight's own views are on screen. A spare view that is put away
    // must not clear the prediction that now belongs to another view.
    EntityExtension::FillPool(*GameEntry::Entity, EntityType::Hero, fight->Hero().PrefabName, "Hero");
    EntityExtension::FillPool(*GameEntry::Entity, EntityType::Player, "empty", "Player");
    Settle();
    EXPECT_TRUE(View().GetLocalHero(fight->Hero().EntityId));
    EXPECT_TRUE(View().GetLocalPlayer(fight->Player().EntityId));
}

TEST_F(HeroViews, AShadowCopyIsDarkAndItsViewIsNotAfterwards) {
    StartMulti();
    HeroEntity& hero = fight->Hero();
    // Low hit points and a running flash would give an ordinary view a visible panel and a
    // material override. The copy must show neither.
    hero.Attribute.CurHp = 1;
    hero.Attribute.FlashRemainTime = 100;
    Node& copy = ShowShadowCopy(hero);
    const Skeleton& skeleton = *copy.Get<Skeleton>();
    EXPECT_EQ(skeleton.Color, Color::Black());
    EXPECT_EQ(skeleton.SortingOrder, hero.HeroIndex - 10);
    EXPECT_FALSE(skeleton.Override);
    EXPECT_FALSE(copy.GetInChildren<WorldPanel>()->Content().Visible);

    NextFight();
    // With a second hero the fight needs both pooled views, so the former copy is among them; its
    // node being active confirms that.
    fight->AddHero();
    Start();
    EXPECT_TRUE(copy.IsActive());
    EXPECT_EQ(skeleton.Color, Color());
    EXPECT_GT(skeleton.SortingOrder, 0);
}

TEST_F(HeroViews, BarsAreSharesOfHitPointsAndArmourTogether) {
    Start();
    const HeroEntity& hero = fight->Hero();
    GeneralState state(*NodeOf(hero, "State").Get<WorldPanel>(), BloodBarStyle::Own, false);
    const ImageWidget& armour = PanelOf(hero).GetChild<ImageWidget>("BloodBar/n2");
    // Armour widens the whole: 600 / (1000 + 200) is 50 percent. The armour image reaches up to
    // the sum, 800 / 1200, cut to thousandths as 0.666. Without armour it is empty instead of
    // ending at the hit points, and a maximum of 0 gives an empty bar.
    state.SetBloodBar(1000, 600, 200);
    EXPECT_NEAR(BarOf(hero), 50, 0.001);
    EXPECT_NEAR(armour.FillAmount, 0.666, 0.0001);
    state.SetBloodBar(1000, 600, 0);
    EXPECT_NEAR(BarOf(hero), 60, 0.001);
    EXPECT_EQ(armour.FillAmount, 0);
    state.SetBloodBar(0, 5, 0);
    EXPECT_EQ(BarOf(hero), 0);
}

TEST_F(HeroViews, ThePanelShowsWhileHurtAndItsSecondBarTrails) {
    Start();
    HeroEntity& hero = fight->Hero();
    EXPECT_FALSE(PanelOf(hero).Visible);
    hero.Attribute.CurHp = 400;
    Tick(5);
    EXPECT_TRUE(PanelOf(hero).Visible);
    EXPECT_NEAR(BarOf(hero), 40, 0.001);
    // The main bar is at 40 at once, while this one is still about halfway between 100 and 40.
    EXPECT_NEAR(BarOf(hero, "BloodBar/n3"), 70, 1);
}

TEST_F(HeroViews, BuffIconsTakeTurnsAndGoWithTheirBuffs) {
    Start();
    HeroEntity& hero = fight->Hero();
    std::vector<std::shared_ptr<BaseBuff>> buffs;
    // The buff without an icon gets no turn and the second "fire" adds none, so the label
    // alternates between two icons. Eleven ticks pass the 0.3 s mark of "Cycle" once.
    for (const char* icon : {"fire", "", "ice", "fire"}) buffs.push_back(Buff(hero, icon));
    Settle();
    const Widget& label = PanelOf(hero).GetChild("BuffIcon");
    EXPECT_TRUE(PanelOf(hero).Visible);
    for (const char* icon : {"ice", "fire", "ice"}) {
        EXPECT_EQ(label.Icon(), AssetUtility::GetImage("FightBuff", icon));
        Tick(11);
    }

    for (const auto& buff : buffs) buff->BuffEnd();
    Tick(3);
    EXPECT_FALSE(label.Visible);
    EXPECT_FALSE(PanelOf(hero).Visible);
}

TEST_F(HeroViews, AReusedViewCarriesNothingOver) {
    Start();
    HeroEntity& first = fight->Hero();
    const Node& node = NodeOf(first);
    first.EnergyBuff = Buff(first, "fire");
    first.EnergyBuff->MaxEnergy = 200;
    first.EnergyBuff->CurEnergy = 50;
    first.AnimationState = AnimationStateType::Left;
    first.Attribute.FlashRemainTime = 100;
    first.EntityView->ChangeSkin("angry");
    Settle();
    EXPECT_NEAR(BarOf(first, "EnergyBar"), 25, 0.001);
    EXPECT_EQ(PanelOf(first).GetController("ShowEnergy").Page(), 1);

    NextFight();
    Start();
    HeroEntity& second = fight->Hero();
    // Everything below is only meaningful on the very same node, hence the assertion.
    ASSERT_EQ(&NodeOf(second), &node);
    EXPECT_FALSE(PanelOf(second).Visible);
    EXPECT_FALSE(PanelOf(second).GetChild("BuffIcon").Visible);
    EXPECT_EQ(SkeletonOf(second).SkinName(), "");
    EXPECT_EQ(SkeletonOf(second).Track.ClipName(), "idle");
    EXPECT_EQ(FlashOf(second), -1);
}

}  // namespace
}  // namespace tavro
