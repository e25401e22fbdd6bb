/*
 * Applies what a prop does once a ship takes it, and answers a magnet's touch with an attraction
 * instead. PropEntity::PropGet builds a short-lived PropEffect and runs it; the effect reads the
 * type from the prop's row and hands the work to the world's systems and services. Row fields such
 * as PropSelector and PropParameter change their meaning with the type, so they can be read only
 * together with it. A lookup that finds nothing leaves the effect undone, yet PropGet still
 * reports the prop as used up.
 */
#include "core/log.h"
#include "fight/combat/target_picker.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/entities/prop_entity.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/records/prop_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/background_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/camera_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

namespace {

/// What a prop does when a player's ship takes it.
class PropEffect {
public:
    // Keeps references only, so it must not outlive the prop or the taker. The prop's Info is
    // dereferenced here and has to be set by then.
    PropEffect(const PropEntity& prop, BaseEntity& taker)
        : m_Prop(prop), m_Info(*prop.Info), m_Taker(taker), m_World(*prop.World), m_Heroes(*m_World.HeroSystem) {}

    /// Each type is known to exactly one of the four; an unknown type does nothing.
    void Run() {
        RunReward();
        RunTeamCommand();
        RunLevelCommand();
        RunShow();
    }

private:
    void RunReward();
    void RunTeamCommand();
    void RunLevelCommand();
    void RunShow();

    void GiveSkillBall();
    void BringAssistHero();
    void PlayHeroAnim();
    void ForcePlayerMove();
    void HideHero();
    void ClearBossInfo();
    void ShowWarning(FightSoundDefine sound);
    void ShowSpineAnim();

    /// Where the selector is a switch, 0 is on; where it names an axis, 0 is x.
    bool SwitchesOn() const { return m_Info.PropSelector == 0; }
    bool IsForX() const { return m_Info.PropSelector == 0; }

    const PropEntity& m_Prop;
    const PropInfo& m_Info;
    BaseEntity& m_Taker;
    // Must be declared ahead of m_Heroes: members are initialised in the order of declaration, and
    // m_Heroes is reached through m_World.
    WorldSystem& m_World;
    HeroSystem& m_Heroes;
};

// Amounts come from PropParameter and ids from PropSelector. Coins and loot are counted in whole
// numbers, hence ToInt, while durations and points keep their fraction.
void PropEffect::RunReward() {
    const LFloat amount = m_Info.PropParameter;
    const int selector = m_Info.PropSelector;
    switch (m_Info.Type) {
        case PropType::Coin: return m_World.DataSystem->AddCoinCount(amount.ToInt());
        case PropType::LootProp: return m_World.DataSystem->AddLootCount(selector, amount.ToInt());
        case PropType::Magnet: return m_World.BulletSystem->CreateMagnet(selector, &m_Taker, m_Taker.Transform.Pos);
        case PropType::SkillBall: return GiveSkillBall();
        case PropType::SpecialBall: return m_Heroes.GetSpecialBall(m_Taker.EntityTeam, selector);
        case PropType::InvisibleBall: return m_Heroes.EnterInvisible(amount);
        case PropType::SuperStarBall: return m_Heroes.EnterSuperStar(amount);
        // The rush starts from the x of the prop's body centre, not from the position of the ship
        // that took it.
        case PropType::RushBall: return m_Heroes.StartRush(BodyCenter(m_Prop).x, m_Info.PropParameter);
        case PropType::AssistSkillChargePoint: return m_Heroes.AddAssistSkillPointByPlayer(m_Taker.PlayerId, amount);
        case PropType::HeroAssist: return BringAssistHero();
        case PropType::Wingman: return m_Heroes.AddWingman(m_Taker.PlayerId, selector);
        case PropType::ActiveDragon: return m_Heroes.ActiveDragon(m_Taker.PlayerId, amount);
        default: return;
    }
}

void PropEffect::RunTeamCommand() {
    switch (m_Info.Type) {
        case PropType::AllowOp: return m_Heroes.AllowOpByProp(SwitchesOn());
        // One prop covers one axis: the selector names it and PropParameter2 holds the range for
        // it.
        case PropType::SetPlayerPosRange: return m_Heroes.SetPlayerPosRange(IsForX(), m_Info.PropParameter2);
        case PropType::ForcePlayerMove: return ForcePlayerMove();
        case PropType::SetDragonPos: return m_Heroes.SetDragonPos(m_Info.PropParameter2, m_Info.PropParameter);
        // Selector 0 enters the rush stage, and every other value leaves it.
        case PropType::RushStage: return SwitchesOn() ? m_Heroes.EnterRushStage() : m_Heroes.LeaveRushStage();
        case PropType::HeroPlayAnim: return PlayHeroAnim();
        case PropType::HideHeroByInfoId: return HideHero();
        case PropType::ActiveHero: return m_Heroes.SetAllHeroActive(SwitchesOn());
        default: return;
    }
}

void PropEffect::RunLevelCommand() {
    LevelSystem& level = *m_World.LevelSystem;
    EnemySystem& enemies = *m_World.EnemySystem;
    switch (m_Info.Type) {
        // Only the x of PropParameter2 is used here.
        case PropType::SpeedChange: level.SetMapRollChange(m_Info.PropParameter, m_Info.PropParameter2.x); break;
        case PropType::SpeedStop: level.SetMapRollStop(m_Info.PropParameter.ToInt()); break;
        case PropType::LevelDefeatTimeControl: level.PauseLevelDefeatTime = SwitchesOn(); break;
        case PropType::FightVictory: level.FightVictory(/*isBoss=*/false, /*showVictory=*/SwitchesOn()); break;
        // This and the defeat below only raise a flag on the procedure system; nothing is settled
        // in this call.
        case PropType::SettleVictory: m_World.ProcedureSystem->VictoryByProp = true; break;
        case PropType::SettleDefeat: m_World.ProcedureSystem->DefeatByProp = true; break;
        case PropType::LockPvpPropId: enemies.SetLockPvpPropId(m_Prop.InstanceParameter); break;
        case PropType::ChangeEnemyAttrRatio: enemies.AddAttrRatio(m_Info.PropSelector, m_Info.PropParameter); break;
        case PropType::ClearBossInfo: ClearBossInfo(); break;
        case PropType::SetBulletClearRange:
            m_World.BulletSystem->SetBulletClearRange(IsForX(), m_Info.PropParameter2);
            break;
        default: break;
    }
}

// The id comes from where the prop was placed, so two props that share a row can show different
// dialogs, videos or sounds. The camera event, the loot animation and the background child take
// theirs from the row.
void PropEffect::RunShow() {
    IViewService& view = *m_World.ViewService;
    const int id = m_Prop.InstanceParameter;
    switch (m_Info.Type) {
        case PropType::CameraEvent: return m_World.CameraSystem->CreateCameraEvent(m_Info.PropSelector);
        case PropType::Warning: return ShowWarning(FightSoundDefine::Warning);
        case PropType::Warning2: return ShowWarning(FightSoundDefine::Warning2);
        case PropType::PlaySound: return m_World.AudioService->PlaySound(id);
        case PropType::Guide: return view.EnterGuide(id);
        case PropType::Video: return view.PlayVideo(id);
        // Passes player 0, whichever ship took the prop.
        case PropType::ShowPlayerFightTalk: return view.ShowFightTalk(id, m_Heroes.GetPlayer(0));
        case PropType::ShowDialog: return view.ShowDialog(id);
        case PropType::FightTip: return view.ShowFightTip(id);
        case PropType::ShowSpineAnim: return ShowSpineAnim();
        case PropType::PlayLootAnim: return view.PlayLootAnim(m_Info.PropSelector, m_Prop.Transform.Pos);
        case PropType::ActiveBackgroundChild:
            // A row without PropParameter3 passes an empty name.
            return m_World.BackgroundSystem->ActiveChild(m_Info.PropParameter3.value_or(""), SwitchesOn());
        default: return;
    }
}

void PropEffect::GiveSkillBall() {
    const bool isForOnePlayer = m_Info.PropSelector2 == 1;
    // A PropSelector2 of 1 narrows the ball to the player the prop was made for; any other value
    // offers it to the whole team.
    const int playerId = isForOnePlayer ? m_Prop.LockPlayerId : HeroSystem::AnyPlayer;
    m_Heroes.GetSkillBall(m_Taker.EntityTeam, m_Info.PropSelector, m_Prop.InstanceParameter, playerId);
    m_World.AudioService->PlaySound(FightSoundDefine::BallGet);
}

// Fetches the hero's data, records it in the game state, makes a ship if its player has none, and
// then adds the hero. Without data it logs an error and stops before anything has changed, though
// the prop is still used up.
void PropEffect::BringAssistHero() {
    const int assistId = m_Prop.InstanceParameter;
    const std::shared_ptr<FightHeroData> data = m_World.GameConfigService->GetAssistHero(assistId);
    if (!data) return DebugService::LogError("获取助战英雄失败！");
    m_World.GameStateService->AddAssistHero(assistId, data);

    // A hero whose player is not in the fight gets an automatic ship of its own.
    const LVector2 position(data->AssistX, data->AssistY);
    GamePlayer* newShip = nullptr;
    // A ship that is already there is reused and stays where it is; the assist position then
    // counts for the hero only.
    if (!m_Heroes.GetPlayer(data->PlayerIndex)) {
        const int teamIndex = m_Taker.EntityTeam == EntityTeam::A ? 0 : 1;
        newShip = &m_Heroes.CreatePlayer(data->PlayerIndex, teamIndex, /*uin=*/0, /*isAi=*/true, data->AssistWingId,
                                         /*isAutoCoin=*/false);
        // Both positions are set together, so that the last position does not keep a value from
        // before the placement.
        newShip->Transform.Pos = newShip->PlayerLastPos = position;
    }
    m_Heroes.AddHero(data, data->AssistIndex, m_Taker.EntityTeam, position, data->PlayerIndex);
    // Comes after AddHero, so the new ship already has its hero when the assist skiller is made. A
    // reused ship does not get another one.
    if (newShip) newShip->CreateAssistSkiller(nullptr);
}

void PropEffect::PlayHeroAnim() {
    HeroEntity* hero = m_Heroes.GetHeroById(m_Taker.EntityTeam, m_Info.PropSelector);
    // PropParameter is a time in milliseconds here and PropParameter3 the animation's name. If the
    // team has no hero with that id, nothing plays.
    if (hero) hero->SetCustomAnim(m_Info.PropParameter3, m_Info.PropParameter.ToInt());
}

void PropEffect::ForcePlayerMove() {
    // The taker is known only as a BaseEntity, so its ship is looked up by player id, and a
    // missing one is skipped.
    GamePlayer* player = m_Heroes.GetPlayer(m_Taker.PlayerId);
    if (player) player->SetForceMove(m_Info.PropParameter2, m_Info.PropParameter);
}

void PropEffect::HideHero() {
    HeroEntity* hero = m_Heroes.GetHeroById(m_Taker.EntityTeam, m_Prop.InstanceParameter);
    // Removes just the view; the hero entity itself is not touched here and remains part of the
    // fight.
    if (hero) m_World.ViewService->RemoveView(*hero);
}

// Three owners are reset together: the boss display in the view, the flag in the enemy system and
// the berserk bullets in the bullet system.
void PropEffect::ClearBossInfo() {
    m_World.ViewService->ClearBossInfo();
    m_World.EnemySystem->BerserkEffectPlayed = false;
    m_World.BulletSystem->ClearBerserkBullet();
}

void PropEffect::ShowWarning(FightSoundDefine sound) {
    m_World.ViewService->ShowWarning();
    const int bossMusicId = m_World.LevelSystem->Info->BossMusicId;
    // A BossMusicId of 0 leaves the current music playing; the warning and its sound come either
    // way.
    if (bossMusicId != 0) m_World.AudioService->PlayMusic(bossMusicId);
    m_World.AudioService->PlaySound(sound);
}

void PropEffect::ShowSpineAnim() {
    const int soundId = m_Info.PropSelector;
    // The selector is a sound id here, and 0 shows the animation without a sound.
    if (soundId != 0) m_World.AudioService->PlaySound(soundId);
    m_World.ViewService->ShowSpineAnim(m_Prop.InstanceParameter);
}

}  // namespace

// The result steers TryConsumeProp: true closes the prop's box and ends it, false leaves it in
// play. For a ship the result is true even if the type is unknown or its effect found no target.
bool PropEntity::PropGet(BaseEntity& targetEntity) {
    // A magnet takes nothing itself: it sends coins and loot on their way to the ship.
    if (targetEntity.EntityType == EntityType::Bullet) {
        // Sets the speed anew, so a prop already in flight falls back to MagnetSpeed when another
        // magnet touches it.
        if (IsCollectable()) StartAttraction(FightConfig->MagnetSpeed);
        return false;
    }

    PropEffect(*this, targetEntity).Run();
    // Coins and loot with a get animation remain in the world, and DoUpdate reads this flag again
    // on later ticks.
    if (IsCollectable()) m_TrackPlayer = false;
    return true;
}

}  // namespace tavro
