#pragma once

#include <memory>
#include <vector>

#include "fight/framework/base_system.h"
#include "fight/framework/records/enums/entity_enums.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "fight/framework/records/records_fwd.h"
#include "fight/framework/snapshot.h"
#include "fight/systems/owner_index.h"
#include "math/lvector2.h"

namespace tavro {

class AssistSkillerEntity;
class DragonEntity;
class GamePlayer;
class HeroEntity;

/// The players' side of the world: makes and updates the ships, heroes and companions, answers questions about them
/// and runs the timed stages that pick-ups start.
///
/// Lists are copies in the order of creation, and a search gives its first match or null.
class HeroSystem final : public BaseSystem {
public:
    /// For `GetSkillBall`: the whole team's heroes.
    static constexpr int AnyPlayer = -1;

    std::string_view ClassName() const override { return "HeroSystem"; }
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;

    // Creation

    /// Team index 0 is team A, any other team B.
    GamePlayer& CreatePlayer(int playerId, int teamIndex, int uin, bool isAi, int wingId, bool isAutoCoin);
    /// `index` is the formation slot. Outside Pvp levels the hero's data names its player, not `playerId`.
    HeroEntity& AddHero(std::shared_ptr<const FightHeroData> heroData, int index, EntityTeam team, int playerId);
    HeroEntity& AddHero(std::shared_ptr<const FightHeroData> heroData, int index, EntityTeam team,
                        LVector2 customPosition, int playerId);

    // Players

    GamePlayer* GetPlayer(int playerId) const;
    /// Raises a data error when there is no such player.
    GamePlayer& RequirePlayer(int playerId) const;
    ScratchList<GamePlayer*> GetPlayersByTeam(EntityTeam team) const;
    int GetPlayerCount() const;
    int GetInitGamePlayerCount() const;
    bool GetReverseAttack(int playerId) const;

    // Heroes

    ScratchList<HeroEntity*> GetHeroes(int playerId) const;
    /// With `hostile`, those of the other team.
    ScratchList<HeroEntity*> GetHeroesByTeam(EntityTeam team, bool hostile = false) const;
    int GetHeroCount(int playerId) const;
    int GetHeroCountByType(int playerId, HeroType type) const;
    int GetHeroCountByGender(int playerId, HeroGender heroGender) const;
    HeroEntity* GetHeroByIndex(int playerId, int index) const;
    HeroEntity* GetHeroById(EntityTeam team, int id) const;
    /// The hero in the lowest formation slot.
    HeroEntity* GetFirstValidHero(EntityTeam team) const;
    /// Falls back on the player's first hero.
    HeroEntity* GetMainHero(int playerId) const;
    /// The sum of the heroes' fractions of hit points.
    LFloat GetTotalHpPercent(EntityTeam team) const;
    void SetAllHeroActive(bool active);
    void LevelStartAnim();
    /// Shakes the camera for a hit on a hero, unless it did so a moment ago.
    void StartHeroHitCamera();
    void VictoryIgnore() { VictoryBeIgnored = true; }

    // Death and revival

    /// Called by a dying hero while it is still in the world.
    void TriggerHeroDie(HeroEntity& dieHero);
    /// Called once it has left.
    void CheckHeroAllDie(int playerId, EntityTeam team);
    /// Brings back the first of the player's dead heroes that allows it, with that fraction of its hit points.
    bool ReviveHero(int playerId, LVector2 customPosition, LFloat hpPer);

    // Companions

    ScratchList<AssistSkillerEntity*> GetAssistSkillerByTeam(EntityTeam team) const;
    AssistSkillerEntity* GetAssistSkillerByPlayer(int playerId) const;
    void AddAssistSkillPointByTeam(EntityTeam team, LFloat val);
    void AddAssistSkillPointByPlayer(int playerId, LFloat val);
    DragonEntity* GetDragon(int playerId) const;
    void SetDragonPos(LVector2 pos, LFloat speed);
    /// Calls in the dragon of a player who is without it, for `duration` seconds.
    void ActiveDragon(int playerId, LFloat duration);
    /// Levels up the wingman of that type, or else fills the front slot, or else takes over the back slot.
    void AddWingman(int playerId, int typeId);
    bool IsWingmanMaxLevel(const GamePlayer& player, int typeId) const;

    // Movement. A range holds its minimum in x and its maximum in y.

    LVector2 GetPlayerStartPosition(int teamIndex, int playerIndex) const;
    LVector2 GetPlayerPosRangeX() const { return m_PlayerPosRangeX; }
    /// In a Pvp level, the team's half of the field.
    LVector2 GetPlayerPosRangeY(EntityTeam team) const;
    void SetPlayerPosRange(bool isX, LVector2 range);
    /// How far a ship may go past the left and right ends of the range: the narrower its formation, the further.
    LVector2 GetHeroPosXFix(EntityTeam team) const;
    /// Whether any of the player's heroes can move.
    bool CheckPlayerCanMove(int playerId) const;
    void AllowOpByProp(bool allow) { m_AllowOpByProp = allow; }
    bool GetAllowOperate() const { return m_AllowOpByProp; }

    // Balls

    /// Fires the ultimate skills of the heroes that `ballType` picks from the team, or from one player's heroes.
    void GetSkillBall(EntityTeam team, int ballType, int heroId, int playerId);
    void GetSpecialBall(EntityTeam team, int selector);

    // Stages. All but invisibility act on player 0, whoever took the pick-up.

    void EnterInvisible(LFloat time);
    bool IsInvisible() const { return m_Invisible; }
    LFloat GetInvisibleRemainTime() const { return m_InvisibleRemainTime; }
    void EnterSuperStar(LFloat time);
    void LeaveSuperStar();
    void StartRush(LFloat posX, LFloat deg);
    bool IsRush() const { return m_RushRemainTime > 0; }
    /// In milliseconds.
    int GetRushRemainTime() const { return m_RushRemainTime; }
    void EnterRushStage();
    void LeaveRushStage();
    bool InRushStage() const { return m_InRushStage; }

    bool VictoryBeIgnored = false;           ///< Heroes are no longer targets.
    std::vector<int> AvailableWingmanTypes;  ///< The fight's two types; empty when the tuning has fewer.

private:
    void CreatePlayers();
    bool AddTeamHeroes(EntityTeam team);
    void CreateCompanions(GamePlayer& player);
    void DrawWingmanTypes();
    const FightTeamData& TeamData(EntityTeam team) const;
    HeroEntity& StartHero(std::shared_ptr<const FightHeroData> heroData, int index, EntityTeam team, int playerId);
    void EquipHero(HeroEntity& hero);
    int CreateNewWingman(const GamePlayer& player, int typeId, bool isFront);
    void UpdateStages(LFloat deltaTime);
    void ScaleFormation(LFloat scale);
    void PlayRushStageEffect(int bulletId);

    // Kept in step with the store, for the questions above.
    OwnerIndex<GamePlayer> m_Players;
    OwnerIndex<HeroEntity> m_Heroes;
    OwnerIndex<AssistSkillerEntity> m_AssistSkillers;
    OwnerIndex<DragonEntity> m_Dragons;

    bool m_AllowOpByProp = true;
    LFloat m_HeroHitCameraCd;
    LVector2 m_PlayerPosRangeX;
    LVector2 m_PlayerPosRangeY;

    bool m_Invisible = false;
    LFloat m_InvisibleRemainTime;
    LFloat m_SuperStarRemainTime;
    bool m_InRushStage = false;
    int m_RushRemainTime = 0;
};

}  // namespace tavro
