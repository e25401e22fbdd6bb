/*
 * Keeps the collision boxes in groups and tests fixed pairs of groups once a tick. Boxes join with
 * `AddOBB` and leave by the ticket it returned; `DoUpdate` copies the groups and hands them to
 * `CheckBounding`, which calls back the component of the acting box.
 */
#include "fight/systems/collision_system.h"

#include "core/checked.h"
#include "fight/entities/components/c_bounding_box.h"
#include "fight/framework/snapshot.h"
#include "fight/framework/world_system.h"
#include "fight/systems/auto_fight_system.h"
#include "fight/systems/collision_pass.h"
#include "fight/systems/level_system.h"

namespace tavro {

ListTicket CollisionSystem::AddOBB(CollisionGroup group, OBB& box) {
    if (group == CollisionGroup::None) return ListTicket::None;
    return At(m_Collision, ToInt(group), "the collision groups").Add(box);
}

void CollisionSystem::RemoveOBB(CollisionGroup group, ListTicket ticket) {
    if (group != CollisionGroup::None) At(m_Collision, ToInt(group), "the collision groups").Remove(ticket);
}

const OrderedList<OBB>& CollisionSystem::GetBoxes(CollisionGroup group) const {
    return At(m_Collision, ToInt(group), "the collision groups");
}

void CollisionSystem::DoUpdate(LFloat /*deltaTime*/) {
    using enum CollisionGroup;
    // Passes walk copies because a callback may add or remove boxes while the lists are in use.
    const auto copyOf = [this](CollisionGroup group) { return Snapshot(GetBoxes(group)); };

    // Copied before any pass runs, so a box that joins one of these groups is first tested in the next tick.
    auto collectors = copyOf(TeamAPlayer);
    collectors.Append(GetBoxes(Magnet));
    const auto props = copyOf(Prop);
    const auto teamABodies = copyOf(TeamABody);
    const auto teamBBodies = copyOf(TeamBBody);
    const auto teamABullets = copyOf(TeamABullet);
    const auto teamBBullets = copyOf(TeamBBullet);

    // Targets come first and acting boxes second, so here the bullets get the callbacks and turn
    // with their heading.
    CheckBounding(teamBBodies, teamABullets, CollisionType::AABBOBB);
    CheckBounding(teamABodies, teamBBullets, CollisionType::AABBOBB);
    CheckBounding(collectors, props, CollisionType::AABBAABB);
    // This copy is taken only now, so it includes boxes that the callbacks above have just added.
    if (World->LevelSystem->IsPvp()) CheckBounding(copyOf(TeamBPlayer), props, CollisionType::AABBAABB);

    if (World->AutoFightSystem->NeedCheckCollision()) {
        // `OBBAABB` turns the targets, here warnings and bullets, while the evasion boxes stay
        // upright.
        CheckBounding(copyOf(AutoFightWarning), copyOf(AutoFightEvasion), CollisionType::OBBAABB);
        CheckBounding(teamBBullets, copyOf(AutoFightEvasion), CollisionType::OBBAABB);
        CheckBounding(teamBBodies, copyOf(AutoFightAttack), CollisionType::AABBAABB);
    }
}

}  // namespace tavro
