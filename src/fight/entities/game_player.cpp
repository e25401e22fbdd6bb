/*
 * Sets up a player's ship, advances it each tick and creates its companions, the assist caster and
 * the dragon. In the start, placement comes before the collision box, the trail and the effects,
 * which all depend on the position or the side it sets. In the tick, an AI player's input is
 * written before the movement step, and the lean is taken after it.
 */
#include "fight/entities/game_player.h"

#include "core/text.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/auto_fight.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

GamePlayer::GamePlayer() : AutoFight(std::make_unique<tavro::AutoFight>()), Input(std::make_shared<PlayerInput>()) {}

// Defined here because the header only forward-declares AutoFight, and unique_ptr needs the
// complete type to delete it.
GamePlayer::~GamePlayer() = default;

void GamePlayer::DoAwake() {
    EntityType = EntityType::Player;
    HasView = true;
}

void GamePlayer::DoStart() {
    BoundingBox.Group = EntityTeam == EntityTeam::A ? CollisionGroup::TeamAPlayer : CollisionGroup::TeamBPlayer;
    RegisterComponent(BoundingBox);
    BaseEntity::DoStart();

    // The member starts as 0, which does not mean "no bullet"; -1 does.
    PositionBulletId = NoBullet;
    StartAutoFight();
    PlaceAtStart();
    // Facing reads ReverseAttack, so PlaceAtStart has to run first. For a reversed ship a centre
    // of (0, 2) becomes (0, -2).
    BoundingBox.AddBox(Facing(FightConfig->PlayerBoundingCenter), FightConfig->PlayerBoundingHalfSize);
    SaveLastPos();

    // A WingId of 7 gives "v_7".
    PrefabName = WingId != 0 ? Format("v_{0}", WingId) : "empty";
    PrefabScale = 1;
    if (World->LevelSystem->InLevelStartAnim()) {
        World->BulletSystem->CreateBulletBoxEffect(FightConfig->LevelStartEffectId, this, Transform.Pos);
        PrefabScale = FightConfig->LevelStartHeroScale;
    }

    const int32_t magnetId = IsAutoCoin ? FightConfig->SpMagnetBulletId : FightConfig->MagnetBulletId;
    World->BulletSystem->CreateMagnet(magnetId, this, Transform.Pos);
}

// Runs for every player, though DoUpdate drives AutoFight only when IsAi is set. The fields go in
// before its own DoStart.
void GamePlayer::StartAutoFight() {
    AutoFight->World = World;
    AutoFight->PlayerId = PlayerId;
    AutoFight->IsPvp = World->LevelSystem->IsPvp();
    AutoFight->IsAi = IsAi;
    AutoFight->DoStart();
}

void GamePlayer::PlaceAtStart() {
    if (World->LevelSystem->IsPvp()) {
        ReverseAttack = EntityTeam != EntityTeam::A;
        Transform.Pos = ReverseAttack ? FightConfig->PvpStartPositionB : FightConfig->PvpStartPositionA;
        return;
    }
    Transform.Pos = StartPosition();
    // Replaces only the height; x stays as StartPosition gave it.
    if (World->LevelSystem->InLevelStartAnim()) Transform.Pos.y = FightConfig->LevelStartPlayerPos;
}

void GamePlayer::DoUpdate(LFloat deltaTime) {
    // Death also freezes AiStrongTime, since the whole tick is skipped.
    if (IsDead) return;
    if (IsAi) AutoFight->DoUpdate(deltaTime);
    Move(deltaTime);
    HandleAnimation();
    HandleStartScale(*FightConfig, deltaTime);
    if (World->LevelSystem->IsPvp() && AiStrongTime > 0) AiStrongTime -= deltaTime;
}

// Only raises the flags; the ship itself is not moved or scaled here.
void GamePlayer::LevelStartAnim() {
    m_LevelStartAnim = true;
    m_StartScale = true;
}

// Relies on PvP ids being 0 and 1: player 0 gets 1, and any other id gets 0.
GamePlayer* GamePlayer::GetPvpHostilePlayer() const { return World->HeroSystem->GetPlayer(PlayerId == 0 ? 1 : 0); }

void GamePlayer::CreateAssistSkiller(std::shared_ptr<const FightAssistSkill> data) {
    AssistSkillerEntity& caster = World->GameStateService->CreateAssistSkiller();
    caster.Data = std::move(data);
    StartCompanion(caster);
    AssistSkiller = &caster;
}

void GamePlayer::InitDragon(std::shared_ptr<const FightDragon> data) {
    // Kept even when no dragon is created now, because a later CreateDragon reads it.
    DragonData = std::move(data);
    if (!World->LevelSystem->Info->EnableWingman) CreateDragon();
}

// A DragonId of 0 counts as no dragon. Each successful call makes a new entity and points Dragon
// at it.
DragonEntity* GamePlayer::CreateDragon() {
    if (!DragonData || DragonData->DragonId == 0) return nullptr;
    DragonEntity& dragon = World->GameStateService->CreateDragon();
    dragon.Data = DragonData;
    StartCompanion(dragon);
    Dragon = &dragon;
    return &dragon;
}

// Team and player id are set before DoStart, so the companion starts with its owner known. Callers
// assign Data beforehand for the same reason.
void GamePlayer::StartCompanion(BaseEntity& companion) const {
    companion.EntityTeam = EntityTeam;
    companion.PlayerId = PlayerId;
    companion.DoStart();
}

void GamePlayer::ListState(StateFields& fields) const {
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("EntityId", EntityId);
    fields.Add("HasView", HasView);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    // PlayerId is reported under the key LocalId.
    fields.Add("LocalId", PlayerId);
    fields.Add("PrefabName", PrefabName);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("WeakPointHp", WeakPointHp);
    fields.Add("EntityType", EntityType);
    fields.Add("Input", *Input);
    fields.Add("Transform", Transform);
}

}  // namespace tavro
