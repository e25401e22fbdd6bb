/*
 * Records the calls a fight makes on its view, audio and network services as lines of text in a
 * `CallLog`. The services share a log by reference, so one list shows the order of calls across
 * them, and the log must outlive them all. What a service does not override is left to its `Pure`
 * base and goes unrecorded. A test reads the list afterwards, or reacts during a call through
 * `OnCall`.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "fight/entities/enemy_entity.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/player_input.h"

// Services that only write down what the fight tells them.
namespace tavro {

/// Calls as text, in order: "FightEnd(1)", "PlaySound(Victory)". An entity is written as its id.
class CallLog {
public:
    void Note(std::string_view operation, const auto&... arguments) {
        // The fold below runs from left to right and puts ", " before each argument but the first.
        // An operation without arguments leaves the list empty, as in "ShowWarning()".
        std::string list;
        ((list += (list.empty() ? "" : ", ") + ToText(arguments)), ...);
        const std::string call = Format("{0}({1})", operation, list);
        // Stored before the handler runs, so that the handler finds this call in `All`, and any
        // calls it sets off come after it. The handler gets the local string, not the element of
        // `All`, which may move when such calls make the list grow.
        All.push_back(call);
        if (OnCall) OnCall(call);
    }

    /// The calls of one operation.
    std::vector<std::string> Of(std::string_view operation) const {
        std::vector<std::string> calls;
        for (const std::string& call : All) {
            // The opening bracket makes the whole name count: "ShowFight" finds neither
            // "ShowFightTip(3)" nor "ShowFightTalk(3, 0)".
            if (call.starts_with(Format("{0}(", operation))) calls.push_back(call);
        }
        return calls;
    }

    std::vector<std::string> All;
    /// Runs inside each call, as a handler of the user interface would.
    std::function<void(const std::string& call)> OnCall;
};

/// Leaves out the calls that every tick makes.
class RecordingViewService final : public PureViewService {
public:
    // Stores the reference without taking ownership, as the other recording services do.
    explicit RecordingViewService(CallLog& calls) : m_Calls(calls) {}

    void RequestAddView(BaseEntity& entity) override { m_Calls.Note("RequestAddView", entity.EntityId); }
    void RemoveView(BaseEntity& entity) override { m_Calls.Note("RemoveView", entity.EntityId); }
    void ScaleCamera(LFloat scaleTarget, int32_t scaleTime) override {
        m_Calls.Note("ScaleCamera", scaleTarget, scaleTime);
    }
    void ShakeCamera(const std::string& shakeName) override { m_Calls.Note("ShakeCamera", shakeName); }
    void MoveCamera(LVector2 moveTarget, int32_t moveTime) override {
        m_Calls.Note("MoveCamera", moveTarget, moveTime);
    }
    void ReleaseUltraSkill(BaseEntity& baseEntity) override { m_Calls.Note("ReleaseUltraSkill", baseEntity.EntityId); }
    void ReleaseAssistSkill(int32_t skillId, EntityTeam team) override {
        m_Calls.Note("ReleaseAssistSkill", skillId, team);
    }
    void BossActive(EnemyEntity& bossEntity, int32_t bossViewId) override {
        m_Calls.Note("BossActive", bossEntity.EntityId, bossViewId);
    }
    void FightVictory(bool changeSpeed, bool showVictory) override {
        m_Calls.Note("FightVictory", changeSpeed, showVictory);
    }
    void FightEnd(int32_t victoryTeam) override { m_Calls.Note("FightEnd", victoryTeam); }
    void LoadProgress(int32_t progress) override { m_Calls.Note("LoadProgress", progress); }
    void StartSimulate() override { m_Calls.Note("StartSimulate"); }
    void ShowEmitNumber(EmitNumberStyle style, int32_t value, bool right, LVector2 pos) override {
        m_Calls.Note("ShowEmitNumber", style, value, right, pos);
    }
    void ShowEmitDebuff(const std::string& icon, LVector2 pos) override { m_Calls.Note("ShowEmitDebuff", icon, pos); }
    void SetCameraBoundary(float left, float right, int32_t time) override {
        m_Calls.Note("SetCameraBoundary", left, right, time);
    }
    void ShowWarning() override { m_Calls.Note("ShowWarning"); }
    void BossBerserk(int32_t delay) override { m_Calls.Note("BossBerserk", delay); }
    void ProcessFastForwardFinish() override { m_Calls.Note("ProcessFastForwardFinish"); }
    void EnterGuide(int32_t guideId) override { m_Calls.Note("EnterGuide", guideId); }
    void ReconnectFinish() override { m_Calls.Note("ReconnectFinish"); }
    void ShowFightTip(int32_t id) override { m_Calls.Note("ShowFightTip", id); }
    // The entity may be null, as when nobody in the fight is speaking, and is then written as 0.
    void ShowFightTalk(int32_t key, BaseEntity* entity) override { m_Calls.Note("ShowFightTalk", key, IdOf(entity)); }
    void ShowDialog(int32_t dialogId) override { m_Calls.Note("ShowDialog", dialogId); }
    void NoticeBossDie(EnemyEntity& enemyEntity) override { m_Calls.Note("NoticeBossDie", enemyEntity.EntityId); }
    void AddLocalInput(OperateType operateType, LFloat param) override {
        m_Calls.Note("AddLocalInput", operateType, param);
    }
    void PlayVideo(int32_t videoId) override { m_Calls.Note("PlayVideo", videoId); }
    // The source may be null but the target may not: a death of entity 12 without a source reads
    // "NoticeHeroDie(0, 12)".
    void NoticeHeroDie(BaseEntity* source, BaseEntity& target) override {
        m_Calls.Note("NoticeHeroDie", IdOf(source), target.EntityId);
    }
    void ClearBossInfo() override { m_Calls.Note("ClearBossInfo"); }
    void ShowSpineAnim(int32_t id) override { m_Calls.Note("ShowSpineAnim", id); }
    void UpdateSlideSkewPos(LVector2 pos) override { m_Calls.Note("UpdateSlideSkewPos", pos); }
    void PlayLootAnim(int32_t id, LVector2 lootPos) override { m_Calls.Note("PlayLootAnim", id, lootPos); }
    void NoticeScoreMatch(EnemyEntity& enemyEntity, int32_t playerId) override {
        m_Calls.Note("NoticeScoreMatch", enemyEntity.EntityId, playerId);
    }
    // A question, not an event, so it is answered from the field below and leaves no line in the
    // log.
    bool CheckIsLowQuality() override { return IsLowQuality; }

    // A test sets this to choose the answer that the fight gets.
    bool IsLowQuality = false;

private:
    // Zero stands for no entity, which keeps the number of arguments in the text the same.
    static int32_t IdOf(const BaseEntity* entity) { return entity ? entity->EntityId : 0; }

    CallLog& m_Calls;
};

// Writes down requests for music and sound, and plays nothing.
class RecordingAudioService final : public PureAudioService {
public:
    explicit RecordingAudioService(CallLog& calls) : m_Calls(calls) {}

    void PlayMusic(int32_t musicId) override { m_Calls.Note("PlayMusic", musicId); }
    void PlaySound(int32_t soundId) override { m_Calls.Note("PlaySound", soundId); }
    // Noted under the same name as the overload with a number, so `Of("PlaySound")` returns both
    // kinds in the order they came. They differ in the argument: an id, or the text of the enum
    // value.
    void PlaySound(FightSoundDefine define) override { m_Calls.Note("PlaySound", define); }

private:
    CallLog& m_Calls;
};

// Writes down what the fight would send, and sends nothing. No answer comes back from here either.
class RecordingNetworkService final : public PureNetworkService {
public:
    explicit RecordingNetworkService(CallLog& calls) : m_Calls(calls) {}

    void SendLoadingProgress(int32_t progress) override { m_Calls.Note("SendLoadingProgress", progress); }
    // Five fields are picked out of the input, in this order; a test that compares the text
    // depends on both the choice and the order.
    void SendInput(const PlayerInput& input) override {
        m_Calls.Note("SendInput", input.Tick, input.PlayerIndex, input.MovePos, input.AssistSkill, input.DragonSkill);
    }
    // The hashes themselves are left out: the text has just the starting tick and the range within
    // the list.
    void SendHashCodes(int32_t startTick, const std::vector<int32_t>&, int32_t startIdx, int32_t count) override {
        m_Calls.Note("SendHashCodes", startTick, startIdx, count);
    }

private:
    CallLog& m_Calls;
};

}  // namespace tavro
