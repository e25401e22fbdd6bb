#pragma once

#include <filesystem>

#include "platform/engine/signal.h"
#include "presentation/services/row_loading_service.h"
#include "presentation/services/view_preloader.h"

namespace tavro {

/// Loads a shown fight: first its rows, then its views, which make the loading progress. It also saves the replay.
class UnityResService : public RowLoadingService {
public:
    /// Where the client keeps its replays: "Replay" in its home folder, so that clients started from one folder keep
    /// their own.
    static std::filesystem::path ReplayFolder();

    std::string_view ClassName() const override { return "UnityResService"; }
    /// The rows are unloaded a frame later, unless another fight has started by then.
    void DoDestroy() override;

    void LoadGameResource() override;
    void DoUpdate(float deltaTime) override;
    /// Writes "<name>.replay" in the replay folder, in the middle of a fight too. Raises an error when that fails, or
    /// when the name leads out of the folder.
    void SaveReplay(const std::string& name) override;

private:
    void StartCountingViews();
    void CountView();
    void StopCountingViews();

    ViewPreloader m_Preloader{*this};
    Subscription m_ViewsShown;
    Subscription m_ViewsFailed;
};

}  // namespace tavro
