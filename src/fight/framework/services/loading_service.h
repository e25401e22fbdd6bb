#pragma once

#include <functional>

#include "fight/framework/base_service.h"

namespace tavro {

/// Counts loaded resources. When all are in, it starts the simulation or, in Multi mode, tells the sync server.
class ILoadingService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "ILoadingService";

    /// Scans the level for the rows it needs.
    virtual void StartLoading() = 0;
    /// The percentage of the resources that are loaded.
    virtual int32_t CurLocalProgress() const = 0;
    /// The same, except that while reconnecting half of it is the catching up.
    virtual int32_t CurTotalProgress() const = 0;
    virtual void SetTotalResCount(int32_t count) = 0;
    /// One more resource is loaded.
    virtual void AddResProgress() = 0;

    bool IsLoading = false;
};

class LoadingService final : public BaseService, public ILoadingService {
public:
    /// How the application learns that a tutorial mission has loaded. Without an application nobody is told.
    struct TutorialHooks {
        std::function<void(const std::string& step)> TrackNewGuideEvent;
        /// Reports a start-up step, timed since the one before.
        std::function<void(int32_t id, const std::string& stepName)> UpdateStepTime;
    };

    std::string_view ClassName() const override { return "LoadingService"; }
    void DoStart() override { m_TotalResCount = 0; }

    void StartLoading() override;
    int32_t CurLocalProgress() const override;
    int32_t CurTotalProgress() const override;
    void SetTotalResCount(int32_t count) override { m_TotalResCount = count; }
    void AddResProgress() override;

    TutorialHooks Hooks;

private:
    void FinishLoading();
    void ReportTutorialLoaded() const;

    int32_t m_TotalResCount = 0;
    int32_t m_CurResCount = 0;
};

}  // namespace tavro
