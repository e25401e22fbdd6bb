/*
 * Turns what an entity tells its view into text in a `CallLog`, and does nothing else. The log
 * belongs to the caller and can be shared with the recording services, so that calls on views and
 * services stand in one order.
 */
#pragma once

#include "fight/framework/entity_view.h"
#include "fight/framework/records/hero_info.h"
#include "support/recording_services.h"

namespace tavro {

/// A view that only writes down what its entity tells it.
class RecordingEntityView final : public IEntityView {
public:
    // Keeps a reference, so the log must outlive the view.
    explicit RecordingEntityView(CallLog& calls) : m_Calls(calls) {}

    void ChangeAnimation(const std::string& name, bool loop) override { m_Calls.Note("ChangeAnimation", name, loop); }
    // Notes the bare call: the attribute is not written down.
    void RefreshBuffIcon(CAttribute&) override { m_Calls.Note("RefreshBuffIcon"); }
    // Only the length of the queue is noted, so three entries give "PlaySkillAnimation(3)"
    // whatever they hold. A test that cares about the names or times can't see them here.
    void PlaySkillAnimation(const std::vector<AnimTimeInfo>& queue) override {
        m_Calls.Note("PlaySkillAnimation", queue.size());
    }
    void ChangeSkin(const std::string& name) override { m_Calls.Note("ChangeSkin", name); }
    void HideEntityChild(const std::string& name) override { m_Calls.Note("HideEntityChild", name); }
    void ActiveEntityChild(const std::string& name) override { m_Calls.Note("ActiveEntityChild", name); }
    void StopParticleName(const std::string& name) override { m_Calls.Note("StopParticleName", name); }
    void PlayParticleName(const std::string& name) override { m_Calls.Note("PlayParticleName", name); }
    void StopAnimatorName(const std::string& name) override { m_Calls.Note("StopAnimatorName", name); }
    void PlayAnimatorName(const std::string& name) override { m_Calls.Note("PlayAnimatorName", name); }
    void PlayAnimation(const std::string& name) override { m_Calls.Note("PlayAnimation", name); }
    void ChangeStatePos(LVector2 pos) override { m_Calls.Note("ChangeStatePos", pos); }
    void GetPropEvent() override { m_Calls.Note("GetPropEvent"); }
    void ForceSetSelfBulletAlpha() override { m_Calls.Note("ForceSetSelfBulletAlpha"); }
    void SetViewActive(bool active) override { m_Calls.Note("SetViewActive", active); }

private:
    CallLog& m_Calls;
};

}  // namespace tavro
