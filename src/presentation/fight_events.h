/*
 * Declares the events by which the fight and the network code reach their listeners, each a small
 * struct that names itself as the argument of its base, so that acquiring one yields its exact
 * type. Those without data share one `Create` from `PlainEventOf`; the others declare their own,
 * which fills the fields. The structs are grouped by how they are fired, at once, queued or
 * either, but only the comments say so: nothing in the types enforces it. A handler of a queued
 * event must allow for the fight having moved on since it was raised.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fight/framework/records/enums/entity_enums.h"
#include "fight/framework/records/fight_result.h"
#include "math/lvector2.h"
#include "platform/framework/event_args.h"

// What the program tells the UI through `GameEntry::Event`. An event keeps the entities it names alive until it has
// been delivered.

namespace tavro {

// Declarations are enough here, because a `shared_ptr` can be held and destroyed while its type is
// incomplete. Code that looks inside the entity or message has to include its header.
class BaseEntity;
class EnemyEntity;
class IMessage;

/// An event that carries nothing but the fact that it happened.
template <class Self>
struct PlainEventOf : EventOf<Self> {
    // The base depends on the template parameter, so `Acquire` must be qualified; the compiler
    // would not look for a bare name there.
    static Pooled<Self> Create() { return EventOf<Self>::Acquire(); }
};

// Fired at once: the handlers of a fight event run inside the tick.

struct ClearBossInfoEventArgs : PlainEventOf<ClearBossInfoEventArgs> {};
struct CustomGLoaderSuccessEventArgs : PlainEventOf<CustomGLoaderSuccessEventArgs> {};
// Fired by `GameView` once the camera has settled and its views are set to snap, so handlers
// already see the state after the jump.
struct FastForwardFinishArgs : PlainEventOf<FastForwardFinishArgs> {};
struct FastForwardStartEventArgs : PlainEventOf<FastForwardStartEventArgs> {};
struct LevelReconnectFinishEventArgs : PlainEventOf<LevelReconnectFinishEventArgs> {};
// `GameView` answers this by looking up a level row that it could not find earlier, choosing the
// music and passing on the player's automatic skill settings.
struct LevelStartSimulateEventArgs : PlainEventOf<LevelStartSimulateEventArgs> {};

struct BossDieEventArgs : EventOf<BossDieEventArgs> {
    static Pooled<BossDieEventArgs> Create(tavro::EnemyEntity& enemyEntity);

    // From here on the bare name `EnemyEntity` means this member within the struct, hence the
    // qualified type.
    std::shared_ptr<tavro::EnemyEntity> EnemyEntity;
};

// `GameView` puts the game's speed back to 1 on this event, whichever team has won.
struct FightEndEventArgs : EventOf<FightEndEventArgs> {
    static Pooled<FightEndEventArgs> Create(int32_t victoryTeam);

    int32_t VictoryTeam = 0;
};

struct FightUIVisibleEventArgs : EventOf<FightUIVisibleEventArgs> {
    static Pooled<FightUIVisibleEventArgs> Create(bool visible);

    bool Visible = false;
};

struct FightVictoryEventArgs : EventOf<FightVictoryEventArgs> {
    static Pooled<FightVictoryEventArgs> Create(bool changeSpeed, bool showVictory);

    bool ChangeSpeed = false;
    bool ShowVictory = false;
};

struct UpdateSlideSkewPosEventArgs : EventOf<UpdateSlideSkewPosEventArgs> {
    static Pooled<UpdateSlideSkewPosEventArgs> Create(LVector2 pos);

    LVector2 Pos;
};

// Queued.

struct LoadGameConfigFinishEventArgs : PlainEventOf<LoadGameConfigFinishEventArgs> {};
struct ShowWarningEventArgs : PlainEventOf<ShowWarningEventArgs> {};

struct BossActiveEventArgs : EventOf<BossActiveEventArgs> {
    static Pooled<BossActiveEventArgs> Create(EnemyEntity& bossEntity, int32_t bossViewId);

    // Shared ownership keeps the object valid until delivery, but not the boss in play: it may
    // have died while the event was queued.
    std::shared_ptr<EnemyEntity> BossEntity;
    int32_t BossViewId = 0;
};

struct BossBerserkEventArgs : EventOf<BossBerserkEventArgs> {
    static Pooled<BossBerserkEventArgs> Create(int32_t delay);

    int32_t Delay = 0;
};

struct HeroDieEventArgs : EventOf<HeroDieEventArgs> {
    static Pooled<HeroDieEventArgs> Create(BaseEntity* source, BaseEntity& target);

    std::shared_ptr<BaseEntity> Source;  ///< Null when nobody had damaged the hero.
    // Set from a reference, so unlike `Source` it stands for an entity that existed when the event
    // was made.
    std::shared_ptr<BaseEntity> Target;
};

struct LevelLoadProgressEventArgs : EventOf<LevelLoadProgressEventArgs> {
    static Pooled<LevelLoadProgressEventArgs> Create(int32_t progress);

    int32_t Progress = 0;
};

struct LootPropEventArgs : EventOf<LootPropEventArgs> {
    static Pooled<LootPropEventArgs> Create(LVector2 lootPos, std::vector<FightLootProp> lootList,
                                            bool inFastForwarding);

    LVector2 LootPos;
    // The event's own list, so a handler that runs later does not depend on the caller's still
    // existing.
    std::vector<FightLootProp> LootList;
    bool InFastForwarding = false;  ///< Also whenever the logic asks for no animation.
};

struct PlayLootAnimEventArgs : EventOf<PlayLootAnimEventArgs> {
    static Pooled<PlayLootAnimEventArgs> Create(int32_t propId, LVector2 lootPos);

    int32_t PropId = 0;
    LVector2 LootPos;
};

struct ReleaseAssistSkillEventArgs : EventOf<ReleaseAssistSkillEventArgs> {
    static Pooled<ReleaseAssistSkillEventArgs> Create(int32_t skillId, tavro::EntityTeam entityTeam);

    int32_t SkillId = 0;
    // Defaults to `None` until `Create` sets it. The type is qualified in both places because the
    // member hides it.
    tavro::EntityTeam EntityTeam = tavro::EntityTeam::None;
};

struct ReleaseUltraSkillEventArgs : EventOf<ReleaseUltraSkillEventArgs> {
    static Pooled<ReleaseUltraSkillEventArgs> Create(BaseEntity& entity);

    std::shared_ptr<BaseEntity> Entity;
};

struct ScoreMatchGetScoreEventArgs : EventOf<ScoreMatchGetScoreEventArgs> {
    static Pooled<ScoreMatchGetScoreEventArgs> Create(tavro::EnemyEntity& enemyEntity, int32_t playerId);

    // The enemy that earned the score, held so that a queued handler can still read it after it
    // has left the fight.
    std::shared_ptr<tavro::EnemyEntity> EnemyEntity;
    int32_t PlayerId = 0;
};

struct ShowFightTalkEventArgs : EventOf<ShowFightTalkEventArgs> {
    static Pooled<ShowFightTalkEventArgs> Create(int32_t key, BaseEntity* entity);

    int32_t Key = 0;
    std::shared_ptr<BaseEntity> Entity;  ///< Null when the speaker is not in the fight.
};

struct ShowFightTipEventArgs : EventOf<ShowFightTipEventArgs> {
    static Pooled<ShowFightTipEventArgs> Create(int32_t tipId);

    int32_t TipId = 0;
};

struct ShowSpineAnimEventArgs : EventOf<ShowSpineAnimEventArgs> {
    static Pooled<ShowSpineAnimEventArgs> Create(int32_t spineId);

    int32_t SpineId = 0;
};

// Either way.

/// A packet has arrived. `PacketHandler` decides which ones cannot wait.
struct HandlePacketEventArgs : EventOf<HandlePacketEventArgs> {
    // Takes the channel and message by value so that they can be moved into the event, which then
    // no longer depends on the receiving code's buffers.
    static Pooled<HandlePacketEventArgs> Create(std::string channel, uint16_t messageId, int32_t sequence,
                                                std::shared_ptr<IMessage> message);

    std::string Channel;
    uint16_t MessageId = 0;
    int32_t Sequence = 0;
    std::shared_ptr<IMessage> Message;  ///< Null when the hot-update code does not know the id.
};

/// Only the hot-update code fires this.
struct ReceiveLogoutEventArgs : EventOf<ReceiveLogoutEventArgs> {
    static Pooled<ReceiveLogoutEventArgs> Create(std::shared_ptr<IMessage> message);

    std::shared_ptr<IMessage> Message;
};

}  // namespace tavro
