/*
 * Checks which boxes the collision passes report, and in what order. AddBody makes bare entities
 * whose trigger notes a pair of ids in Touches, and RunPasses hands over that list and empties it.
 * The last fixture uses a plain loop over all pairs as the model for CheckBounding. Because
 * touches may change the bodies in the middle of a pass, the order of the pairs matters as much as
 * the pairs themselves.
 */
#include <deque>

#include "fight/systems/auto_fight.h"
#include "fight/systems/collision_pass.h"
#include "fight/systems/collision_system.h"
#include "fight/systems/systems_fixture.h"
#include "math/collision2d.h"

namespace tavro {
namespace {

using enum CollisionGroup;
using testing::ElementsAre;
using testing::IsEmpty;

using Touch = std::pair<int, int>;  ///< The ids of the main entity and of the target.

/// The least that can collide.
struct Body : BaseEntity {
    CBoundingBox Boxes;
    std::function<void(BaseEntity&)> OnTouch;
};

class Collision : public SystemsTest {
public:
    /// Numbered from 1, with one box.
    Body& AddBody(CollisionGroup group, LVector2 pos, LVector2 halfSize = {10, 10}) {
        Body& body = Bodies.emplace_back();
        body.EntityId = static_cast<int>(Bodies.size());
        body.World = &World();
        body.Transform.Pos = pos;
        body.Boxes.BindRef(body);
        body.Boxes.Group = group;
        body.Boxes.AddBox({}, halfSize);
        body.Boxes.TriggerEvent = [this, &body](BaseEntity& target) {
            // Noted before OnTouch runs, so the list keeps the order of the touches even if the
            // callback changes the bodies.
            Touches.emplace_back(body.EntityId, target.EntityId);
            if (body.OnTouch) body.OnTouch(target);
        };
        return body;
    }

    std::vector<Touch> RunPasses() {
        World().CollisionSystem->DoUpdate(TickLength);
        return std::exchange(Touches, {});
    }

    static constexpr LVector2 Spot{5000, 5000};  ///< Far from the fight's own entities.

    // A deque keeps its elements in place when it grows at the end. The triggers and the tests
    // hold references to bodies, and one test adds a body during a pass, which would break them in
    // a vector.
    std::deque<Body> Bodies;
    std::vector<Touch> Touches;
};

TEST_F(Collision, PairsTheGroupsInAFixedOrder) {
    Start();
    // Ids count from 1 just as the groups do here, so each body's id is the number of its group
    // and the expected touches can be written with groups.
    for (int group = 1; group <= ToInt(AutoFightWarning); ++group) AddBody(static_cast<CollisionGroup>(group), Spot);
    const auto touch = [](CollisionGroup main, CollisionGroup target) { return Touch(ToInt(main), ToInt(target)); };
    const std::vector always{touch(TeamABullet, TeamBBody), touch(TeamBBullet, TeamABody), touch(Prop, TeamAPlayer),
                             touch(Prop, Magnet)};
    EXPECT_EQ(RunPasses(), always);

    Player().AutoFight->SetAutoFight(true);
    std::vector withSensors = always;
    withSensors.insert(withSensors.end(), {touch(AutoFightEvasion, AutoFightWarning),
                                           touch(AutoFightEvasion, TeamBBullet), touch(AutoFightAttack, TeamBBody)});
    EXPECT_EQ(RunPasses(), withSensors);

    Level.LevelSpecialMode = LevelSpecialMode::Pvp;
    // Starts from the four constant pairs again: in this mode the sensor pairs are gone, although
    // the pilot is still switched on.
    std::vector inPvp = always;
    inPvp.push_back(touch(Prop, TeamBPlayer));
    EXPECT_EQ(RunPasses(), inPvp);
}

TEST_F(Collision, ABulletTurnsWithItsHeadingButAPropDoesNot) {
    Start();
    const LVector2 beside = Spot + LVector2(90, 0);
    AddBody(TeamBBody, beside);
    AddBody(TeamAPlayer, beside);
    // Upright, the laser reaches 5 units sideways and the body 10, too little for the 90 between
    // them. Turned by 90 degrees it reaches 100. The prop has the same shape and is turned from
    // the start, yet never touches the player beside it.
    Body& laser = AddBody(TeamABullet, Spot, {5, 100});
    AddBody(Prop, Spot, {5, 100}).Transform.Deg = 90;
    EXPECT_THAT(RunPasses(), IsEmpty());

    laser.Transform.Deg = 90;
    EXPECT_THAT(RunPasses(), ElementsAre(Touch(3, 1)));
}

TEST_F(Collision, ReportsAnEntityOnceAndHeedsBothNoCheckLists) {
    Start();
    Body& bullet = AddBody(TeamABullet, Spot);
    // Two boxes overlap the bullet, but the body is reported once.
    AddBody(TeamBBody, Spot).Boxes.AddBox({1, 1}, {10, 10});
    bullet.Boxes.NoCheckIdList = {AddBody(TeamBBody, Spot).EntityId};
    AddBody(TeamBBody, Spot).Boxes.NoCheckIdList = {bullet.EntityId};
    // A box without size is passed over, even at the very centre of the bullet.
    AddBody(TeamBBody, Spot, {0, 0});
    // The half sizes add up to 20, so a distance of exactly 20 still touches, while 20.001 in the
    // next line does not.
    AddBody(TeamBBody, Spot + LVector2(20, 0));  // Edge to edge.
    AddBody(TeamBBody, Spot + LVector2::Raw(20'001, 0));
    EXPECT_THAT(RunPasses(), ElementsAre(Touch(1, 2), Touch(1, 6)));
}

TEST_F(Collision, APassSeesWhatItsCallbacksDoButNotTheBoxesTheyAdd) {
    Start();
    Body& first = AddBody(TeamBBody, Spot);
    Body& distant = AddBody(TeamBBody, Spot * 2);
    Body& doomed = AddBody(TeamBBody, Spot);
    Body& bullet = AddBody(TeamABullet, Spot);
    // Index 4 is this very bullet, number 5. It switches itself off at its first touch, so it
    // never reports the second body.
    AddBody(TeamABullet, Spot).OnTouch = [&](BaseEntity&) { Bodies[4].Boxes.DoDestroy(); };
    bullet.OnTouch = [&](BaseEntity& target) {
        if (&target != &first) return;
        distant.Transform.Pos = Spot;
        doomed.Boxes.DoDestroy();
        bullet.Transform.Pos = {};  // Too late for its own turn.
        AddBody(TeamABullet, Spot);
    };

    // Bullet 4 still meets body 2, which was moved to it during the pass, but not body 3, which
    // was destroyed. Bullet 6 was added too late and appears only in the second run.
    EXPECT_THAT(RunPasses(), ElementsAre(Touch(4, 1), Touch(4, 2), Touch(5, 1)));
    EXPECT_THAT(RunPasses(), ElementsAre(Touch(6, 1), Touch(6, 2)));
}

/// Every pair in turn, with no shortcut.
void CheckEveryPair(std::span<OBB* const> targets, std::span<OBB* const> mains, CollisionType type) {
    using namespace Collision2D::Utils;
    for (const OBB* main : mains) {
        // The main box is read once for all its targets, so a callback that moves it has no effect
        // on its remaining pairs. Targets are read anew for each pair, and so are both IgnoreCheck
        // calls.
        const LVector2 center = main->WorldCenter();
        const LVector2 size = main->HalfSize;
        const LVector2 up = main->Up();
        const LFloat radius = size.magnitude();
        // At 0 and 180 degrees the box covers the same upright area, so the plain test will do.
        const bool isTurned = type == CollisionType::AABBOBB && main->Deg() != 0 && main->Deg() != 180;

        for (const OBB* target : targets) {
            if (main->IgnoreCheck() || target->IgnoreCheck()) continue;
            const LVector2 at = target->WorldCenter();
            const LFloat reach = target->HalfSize.magnitude();
            // TestAABBOBB takes the upright box first and the turned one last, so main and target
            // swap places between the two types.
            const bool touches = type == CollisionType::OBBAABB
                                     ? TestAABBOBB(center, radius, size, at, reach, target->HalfSize, target->Up())
                                 : isTurned ? TestAABBOBB(at, reach, target->HalfSize, center, radius, size, up)
                                            : TestAABBAABB(at, reach, target->HalfSize, center, radius, size);
            if (touches) main->BelongCBounding->BoundingTrigger(target->Entity());
        }
    }
}

class CrowdedField : public Collision {
public:
    /// The touches of one pass over a random crowd, in which each touch moves, resizes or switches off some box.
    std::vector<Touch> Run(decltype(&CheckBounding) pass, CollisionType type, int seed, LVector2 origin) {
        Bodies.clear();
        m_Origin = origin;
        // The touches draw from this stream as well. With the same seed, a single touch lost,
        // added or out of order changes the crowd from there on, and the lists differ.
        m_Random.InitSeed(seed);

        std::vector<OBB*> boxes;
        for (int count = 0; count < 150; ++count) {
            Body& body = AddBody(None, {});
            Scatter(body);
            body.OnTouch = [this](BaseEntity&) { Scatter(Bodies[m_Random.Range(0, 150)]); };
            boxes.push_back(body.Boxes.GetFirstBox());
        }
        // The first 50 boxes are the targets and the other 100 the mains.
        pass(std::span(boxes).first(50), std::span(boxes).subspan(50), type);
        return std::exchange(Touches, {});
    }

private:
    void Scatter(Body& body) {
        const std::array<LFloat, 5> headings{0, 180, -180, 360, m_Random.Range(LFloat(0), LFloat(360))};
        // Draws of 4 to 7 all become index 4, so half of the bodies get a random heading and the
        // rest one of the four special ones.
        body.Transform.Deg = headings[std::min(m_Random.Range(0, 8), 4)];
        body.Transform.Pos = m_Origin + m_Random.Range(LVector2(500, 500));
        body.Boxes.NoNeed = m_Random.Range(0, 10) == 0;
        const LVector2 center = m_Random.Range(LVector2(30, 30));
        body.Boxes.GetFirstBox()->SetBox(center, LVector2(35, 35) + m_Random.Range(LVector2(45, 45)));
    }

    RandomService m_Random;
    LVector2 m_Origin;
};

TEST_F(CrowdedField, RulingOutFarPairsLosesNoTouch) {
    Start();
    // The second origin is where coarse coordinates run out; the third is far beyond.
    for (const LVector2 origin : {LVector2(0, 0), LVector2(33'550, -33'550), LVector2(900'000, 900'000)}) {
        for (const CollisionType type : {CollisionType::AABBOBB, CollisionType::AABBAABB, CollisionType::OBBAABB}) {
            for (int seed = 1; seed <= 10; ++seed) {
                const std::vector<Touch> expected = Run(CheckEveryPair, type, seed, origin);
                // Guards against a crowd so sparse that two nearly empty lists would agree.
                ASSERT_GT(expected.size(), 20U);
                ASSERT_EQ(Run(CheckBounding, type, seed, origin), expected);
            }
        }
    }
}

}  // namespace
}  // namespace tavro
