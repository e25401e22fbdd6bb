/*
 * Stands in for the display by accepting each view call and doing nothing, so a fight can run with
 * nothing to draw. It keeps no state and holds on to no entity, so the calls may come in any order
 * or number. The calls that need an answer get a constant one. A derived class overrides just the
 * calls it cares about and inherits the empty bodies for the rest.
 */
#pragma once

#include "fight/framework/services/view_service.h"

namespace tavro {

/// Shows nothing. Also a base for a view service that cares about only a few of the calls.
class PureViewService : public BaseService, public IViewService {
public:
    // A derived class reports this name too unless it overrides the method.
    std::string_view ClassName() const override { return "PureViewService"; }

    // The same order for whatever argument is passed, so callers can't tell enemies apart by it.
    int32_t GetEnemyExtraOrder(int32_t) override { return 1; }
    void RequestAddView(BaseEntity&) override {}
    void ApplyAddView() override {}
    void RemoveView(BaseEntity&) override {}
    void ScaleCamera(LFloat, int32_t) override {}
    void ShakeCamera(const std::string&) override {}
    void MoveCamera(LVector2, int32_t) override {}
    void ReleaseUltraSkill(BaseEntity&) override {}
    void ReleaseAssistSkill(int32_t, EntityTeam) override {}
    void BossActive(EnemyEntity&, int32_t) override {}
    void FightVictory(bool, bool) override {}
    void FightEnd(int32_t) override {}
    void LoadProgress(int32_t) override {}
    void StartSimulate() override {}
    void ShowEmitNumber(EmitNumberStyle, int32_t, bool, LVector2) override {}
    void ShowEmitDebuff(const std::string&, LVector2) override {}
    void SetCameraBoundary(float, float, int32_t) override {}
    void ShowWarning() override {}
    void BossBerserk(int32_t) override {}
    void ProcessFastForwardFinish() override {}
    void PlayHeroShow(int32_t) override {}
    void EnterGuide(int32_t) override {}
    void LootProps(LVector2, const std::vector<FightLootProp>&, bool) override {}
    void ReconnectFinish() override {}
    void RefreshEditor() override {}
    void ShowFightTip(int32_t) override {}
    // The entity pointer is never read, so null is accepted here.
    void ShowFightTalk(int32_t, BaseEntity*) override {}
    void ShowDialog(int32_t) override {}
    void NoticeBossDie(EnemyEntity&) override {}
    void UpdateLocalHero(LFloat) override {}
    void AddLocalInput(OperateType, LFloat) override {}
    void PlayVideo(int32_t) override {}
    void NoticeHeroDie(BaseEntity*, BaseEntity&) override {}
    void ClearBossInfo() override {}
    // A fixed answer, independent of any display setting, as is the one for low quality below.
    bool HideBloodBar() override { return false; }
    void ShowSpineAnim(int32_t) override {}
    void UpdateSlideSkewPos(LVector2) override {}
    void PlayLootAnim(int32_t, LVector2) override {}
    bool CheckIsLowQuality() override { return false; }
    void NoticeScoreMatch(EnemyEntity&, int32_t) override {}
};

}  // namespace tavro
