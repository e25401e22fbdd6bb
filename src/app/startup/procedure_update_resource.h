#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/procedure_base.h"
#include "platform/engine/signal.h"
#include "platform/framework/resources/resource_events.h"

namespace tavro {

/// Downloads the resource groups that are not ready, one at a time, over the second half of the loading bar.
class ProcedureUpdateResource : public ProcedureBase {
public:
    /// `serverAdvice`, when there is one, is logged after a file that could not be fetched.
    explicit ProcedureUpdateResource(std::string serverAdvice = "") : m_ServerAdvice(std::move(serverAdvice)) {}

    /// For a file whose retries are used up: logs it and stops the group being updated. False when there is none.
    static bool GiveUp(const ResourceUpdateFailedEvent& failure);

private:
    void OnEnter() override;
    void OnUpdate(const FrameTime& time) override;
    void OnLeave() override { m_Subscriptions.clear(); }

    void OnCheckComplete();
    void UpdateNextGroup();
    void OnGroupFinished(const std::string& group, bool succeeded);
    void ShowRestartWindow();

    template <class Event>
    void ListenTo();
    void OnFileEvent(const ResourceUpdateStartedEvent& event);
    void OnFileEvent(const ResourceUpdateChangedEvent& event);
    void OnFileEvent(const ResourceUpdateSucceededEvent& event);
    void OnFileEvent(const ResourceUpdateFailedEvent& event);
    void SetLength(const std::string& name, int64_t length);
    void RefreshProgress();

    const std::string m_ServerAdvice;
    bool m_UpdateFailed = false;
    bool m_UpdateAllComplete = false;
    int32_t m_UpdateCount = 0;
    int64_t m_UpdateTotalZipLength = 0;
    std::map<std::string, int64_t> m_UpdateLengthData;  ///< The bytes that have arrived of each file.
    std::deque<std::string> m_NeedUpdateGroup;
    std::vector<Subscription> m_Subscriptions;
};

}  // namespace tavro
