/*
 * Builds the events that carry data: each `Create` acquires an event from its type's pool, fills
 * it and hands ownership to the caller, who decides how to fire it. Every field that an event
 * declares is assigned, so nothing left from an earlier use of a pooled object can show through; a
 * field added to an event needs its line here as well. Entities arrive as plain references or
 * pointers and are turned into shared ownership by `ShareEntity`, so the event can outlast the
 * caller's own hold on them. No value is checked or clamped on the way.
 */
#include "presentation/fight_events.h"

#include "fight/entities/enemy_entity.h"

namespace tavro {

// The parameter's type is written `tavro::EnemyEntity` because the event has a member of the same
// name, which hides the type inside the class's scope.
Pooled<BossDieEventArgs> BossDieEventArgs::Create(tavro::EnemyEntity& enemyEntity) {
    auto event = Acquire();
    event->EnemyEntity = ShareEntity(&enemyEntity);
    return event;
}

Pooled<FightEndEventArgs> FightEndEventArgs::Create(int32_t victoryTeam) {
    auto event = Acquire();
    event->VictoryTeam = victoryTeam;
    return event;
}

Pooled<FightUIVisibleEventArgs> FightUIVisibleEventArgs::Create(bool visible) {
    auto event = Acquire();
    event->Visible = visible;
    return event;
}

// The two flags are independent: neither is derived from the other, so a handler has to read both.
Pooled<FightVictoryEventArgs> FightVictoryEventArgs::Create(bool changeSpeed, bool showVictory) {
    auto event = Acquire();
    event->ChangeSpeed = changeSpeed;
    event->ShowVictory = showVictory;
    return event;
}

Pooled<UpdateSlideSkewPosEventArgs> UpdateSlideSkewPosEventArgs::Create(LVector2 pos) {
    auto event = Acquire();
    event->Pos = pos;
    return event;
}

// Here the plain type name is enough, since the member is called `BossEntity` and hides nothing.
Pooled<BossActiveEventArgs> BossActiveEventArgs::Create(EnemyEntity& bossEntity, int32_t bossViewId) {
    auto event = Acquire();
    event->BossEntity = ShareEntity(&bossEntity);
    event->BossViewId = bossViewId;
    return event;
}

Pooled<BossBerserkEventArgs> BossBerserkEventArgs::Create(int32_t delay) {
    auto event = Acquire();
    event->Delay = delay;
    return event;
}

// The source is a pointer because a hero can die with nobody to blame, while the victim is a
// reference because there must be one.
Pooled<HeroDieEventArgs> HeroDieEventArgs::Create(BaseEntity* source, BaseEntity& target) {
    auto event = Acquire();
    event->Source = ShareEntity(source);
    event->Target = ShareEntity(&target);
    return event;
}

Pooled<LevelLoadProgressEventArgs> LevelLoadProgressEventArgs::Create(int32_t progress) {
    auto event = Acquire();
    event->Progress = progress;
    return event;
}

// The list is taken by value and then moved into the event, so a caller that passes a temporary or
// moves its own list pays for no copy of the elements.
Pooled<LootPropEventArgs> LootPropEventArgs::Create(LVector2 lootPos, std::vector<FightLootProp> lootList,
                                                    bool inFastForwarding) {
    auto event = Acquire();
    event->LootPos = lootPos;
    event->LootList = std::move(lootList);
    event->InFastForwarding = inFastForwarding;
    return event;
}

Pooled<PlayLootAnimEventArgs> PlayLootAnimEventArgs::Create(int32_t propId, LVector2 lootPos) {
    auto event = Acquire();
    event->PropId = propId;
    event->LootPos = lootPos;
    return event;
}

Pooled<ReleaseAssistSkillEventArgs> ReleaseAssistSkillEventArgs::Create(int32_t skillId, tavro::EntityTeam entityTeam) {
    auto event = Acquire();
    event->SkillId = skillId;
    event->EntityTeam = entityTeam;
    return event;
}

Pooled<ReleaseUltraSkillEventArgs> ReleaseUltraSkillEventArgs::Create(BaseEntity& entity) {
    auto event = Acquire();
    event->Entity = ShareEntity(&entity);
    return event;
}

Pooled<ScoreMatchGetScoreEventArgs> ScoreMatchGetScoreEventArgs::Create(tavro::EnemyEntity& enemyEntity,
                                                                        int32_t playerId) {
    auto event = Acquire();
    event->EnemyEntity = ShareEntity(&enemyEntity);
    event->PlayerId = playerId;
    return event;
}

// The entity is a pointer because a line may be spoken by someone who is not in the fight; the key
// is stored either way.
Pooled<ShowFightTalkEventArgs> ShowFightTalkEventArgs::Create(int32_t key, BaseEntity* entity) {
    auto event = Acquire();
    event->Key = key;
    event->Entity = ShareEntity(entity);
    return event;
}

Pooled<ShowFightTipEventArgs> ShowFightTipEventArgs::Create(int32_t tipId) {
    auto event = Acquire();
    event->TipId = tipId;
    return event;
}

Pooled<ShowSpineAnimEventArgs> ShowSpineAnimEventArgs::Create(int32_t spineId) {
    auto event = Acquire();
    event->SpineId = spineId;
    return event;
}

// The channel and the message are moved in, so the event takes over the caller's share of the
// message without another reference count. The message may be null, and the id and sequence still
// say which packet it was.
Pooled<HandlePacketEventArgs> HandlePacketEventArgs::Create(std::string channel, uint16_t messageId, int32_t sequence,
                                                            std::shared_ptr<IMessage> message) {
    auto event = Acquire();
    event->Channel = std::move(channel);
    event->MessageId = messageId;
    event->Sequence = sequence;
    event->Message = std::move(message);
    return event;
}

Pooled<ReceiveLogoutEventArgs> ReceiveLogoutEventArgs::Create(std::shared_ptr<IMessage> message) {
    auto event = Acquire();
    event->Message = std::move(message);
    return event;
}

}  // namespace tavro
