/*
 * Checks the resources, queues the named groups that lack files and downloads them in turn, then
 * moves on to ProcedureILRuntime. Callbacks leave their outcome in two flags, and OnUpdate reads
 * these to change state or restart. Meanwhile the file events keep a table of bytes per file,
 * whose sum against the total found by the check drives the loading bar. A failed group or file
 * leads to a window, and the restart waits until that is confirmed.
 */
#include "app/startup/procedure_update_resource.h"

#include "app/game_entry.h"
#include "app/screen/ui_background.h"
#include "app/startup/builtin_data_component.h"
#include "app/startup/procedure_il_runtime.h"
#include "core/log.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/framework.h"
#include "platform/framework/resources/resource_manager.h"

namespace tavro {
namespace {

void WarnInvalid(const std::string& name) { Log::Warning("Update resource '{0}' is invalid.", name); }

}  // namespace

bool ProcedureUpdateResource::GiveUp(const ResourceUpdateFailedEvent& failure) {
    Log::Warning("Update resource '{0}' failure from '{1}' with error message '{2}', retry count '{3}'.", failure.Name,
                 failure.DownloadUri, failure.ErrorMessage, failure.RetryCount);
    // A file can also fail while no group is being updated, as one fetched on first load does. The
    // warning above is then all that happens, and both callers stop there.
    if (!GameEntry::Resource->IsUpdatingGroup()) return false;
    GameEntry::Resource->StopUpdateResources();
    return true;
}

template <class Event>
void ProcedureUpdateResource::ListenTo() {
    // The handler captures this, so the subscription is kept for OnLeave to drop. The event type
    // picks the OnFileEvent overload.
    m_Subscriptions.push_back(GameEntry::Event->Subscribe<Event>([this](const Event& event) { OnFileEvent(event); }));
}

void ProcedureUpdateResource::OnEnter() {
    // Entering again starts from zero; the queue of groups is cleared in OnCheckComplete instead.
    m_UpdateFailed = false;
    m_UpdateAllComplete = false;
    m_UpdateCount = 0;
    m_UpdateTotalZipLength = 0;
    m_UpdateLengthData.clear();

    ListenTo<ResourceUpdateStartedEvent>();
    ListenTo<ResourceUpdateChangedEvent>();
    ListenTo<ResourceUpdateSucceededEvent>();
    ListenTo<ResourceUpdateFailedEvent>();
    // Comes after the subscriptions, so that no event of the downloads started by OnCheckComplete
    // is missed.
    GameEntry::Resource->CheckResources([this] { OnCheckComplete(); });
}

void ProcedureUpdateResource::OnUpdate(const FrameTime& /*time*/) {
    if (m_UpdateAllComplete) return ChangeState<ProcedureILRuntime>();
    if (m_UpdateFailed) Framework::Current()->Restart();
}

void ProcedureUpdateResource::OnCheckComplete() {
    m_NeedUpdateGroup.clear();
    for (const ResourceGroup& group : GameEntry::Resource->GetResourceGroups()) {
        // The files of the group without a name are fetched when they are first loaded.
        if (group.Name.empty() || group.IsReady()) continue;
        // Counts what is missing: a group of 10 files with 4 ready adds 6. The zip lengths summed
        // below become the full length of the bar.
        m_UpdateCount += group.TotalCount - group.ReadyCount;
        m_UpdateTotalZipLength += group.TotalZipLength - group.ReadyZipLength;
        m_NeedUpdateGroup.push_back(group.Name);
    }
    if (!m_NeedUpdateGroup.empty()) {
        Log::Info("检查资源完成, 共'{0}'个资源, zip大小：'{1}'", m_UpdateCount, m_UpdateTotalZipLength);
        RefreshProgress();
    }
    // With nothing queued this sets the completion flag at once, and the next OnUpdate leaves.
    UpdateNextGroup();
}

void ProcedureUpdateResource::UpdateNextGroup() {
    m_UpdateAllComplete = m_NeedUpdateGroup.empty();
    if (m_UpdateAllComplete) return;
    // The name is taken out and its entry removed before the request, so OnGroupFinished finds the
    // next group in front when it calls UpdateNextGroup again.
    const std::string group = std::move(m_NeedUpdateGroup.front());
    m_NeedUpdateGroup.pop_front();
    GameEntry::Resource->UpdateResources(group, std::bind_front(&ProcedureUpdateResource::OnGroupFinished, this));
}

void ProcedureUpdateResource::OnGroupFinished(const std::string& group, bool succeeded) {
    if (!succeeded) {
        Log::Warning("更新资源结束，遇到了错误1");
        return ShowRestartWindow();
    }
    Log::Info("更新资源 {0} 成功", group);
    UpdateNextGroup();
}

void ProcedureUpdateResource::ShowRestartWindow() {
    GameEntry::BuiltinData->ShowConfirmWindow([this] { m_UpdateFailed = true; }, ConfirmType::Restart);
}

void ProcedureUpdateResource::OnFileEvent(const ResourceUpdateStartedEvent& event) {
    // A file that is already in the table was started twice without a failure between; it is
    // logged and counted from zero again.
    const bool isNew = m_UpdateLengthData.try_emplace(event.Name, 0).second;
    if (isNew) return;
    WarnInvalid(event.Name);
    SetLength(event.Name, 0);
}

void ProcedureUpdateResource::OnFileEvent(const ResourceUpdateChangedEvent& event) {
    SetLength(event.Name, event.CurrentLength);
}

void ProcedureUpdateResource::OnFileEvent(const ResourceUpdateSucceededEvent& event) {
    Log::Info("更新资源 '{0}' 成功.", event.Name);
    // The whole zip length replaces the last reported one, so a finished file counts in full, in
    // the same unit as the total.
    SetLength(event.Name, event.ZipLength);
}

void ProcedureUpdateResource::OnFileEvent(const ResourceUpdateFailedEvent& event) {
    if (event.RetryCount < event.TotalRetryCount) {
        // Removing the entry takes the bytes of the failed try out of the sum, so the bar may fall
        // back, and a later start of the file counts as new.
        if (m_UpdateLengthData.erase(event.Name) == 0) return WarnInvalid(event.Name);
        return RefreshProgress();
    }
    if (!GiveUp(event)) return;
    Log::Warning("更新资源结束，遇到了错误2");
    Advise(m_ServerAdvice);
    ShowRestartWindow();
}

void ProcedureUpdateResource::SetLength(const std::string& name, int64_t length) {
    const auto entry = m_UpdateLengthData.find(name);
    if (entry == m_UpdateLengthData.end()) return WarnInvalid(name);
    entry->second = length;
    RefreshProgress();
}

void ProcedureUpdateResource::RefreshProgress() {
    int64_t arrived = 0;
    for (const auto& [name, length] : m_UpdateLengthData) arrived += length;
    // A total of zero gives a fraction of 0 instead of a division by zero.
    const float fraction =
        m_UpdateTotalZipLength > 0 ? static_cast<float>(arrived) / static_cast<float>(m_UpdateTotalZipLength) : 0;
    // The fraction covers 50 to 100: with 30 of 120 bytes arrived the bar heads for 62.5.
    GameEntry::FGUI->Background->TweenProgress(50 + 50 * fraction, 1);
}

}  // namespace tavro
