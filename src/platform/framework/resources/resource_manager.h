#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "platform/engine/assets/asset.h"
#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"
#include "platform/framework/resources/resource_store.h"
#include "platform/framework/resources/resource_updater.h"

namespace tavro {

class Engine;

TAVRO_ENUM(LoadStatus, NotExist, NotReady, TypeError, AssetError);

struct LoadFailure {
    std::string AssetName;
    LoadStatus Status = LoadStatus::AssetError;
    std::string ErrorMessage;
};

/// Loads assets by name, and keeps the files behind them up to date. Every callback comes on a later frame.
///
/// Loading works from the start with resources in place, after `InitResources` in package mode, and after
/// `CheckResources` in the updatable modes. This is also the source of the engine's asset cache, which can read the
/// shipped package at any time.
class ResourceManager : public AppComponent {
public:
    using FailureCallback = std::function<void(const LoadFailure&)>;

    ResourceManager(Engine& engine, EventBus& events, ResourceSettings settings);
    ~ResourceManager() override;

    ResourceMode Mode() const { return m_Store.Settings.Mode; }
    bool IsInitialized() const { return m_IsInitialized; }
    /// Of the version list in use, else of the package.
    int32_t InternalResourceVersion() const;

    /// Takes up what earlier runs downloaded. Call it once at start-up, in any mode.
    void InitManager();

    // Package mode.

    /// `onComplete` is told the error, or an empty text.
    void InitResources(int64_t hotVersion, std::function<void(const std::string& errorMessage)> onComplete);

    // The updatable modes, in the order of use.

    /// Whether the list of that version has to be fetched; `UpdateVersionList` then fetches it.
    bool NeedsVersionList(int32_t latestVersion) const;
    void UpdateVersionList(int32_t latestVersion, VersionListDigest digest, VersionListCallbacks callbacks);
    /// Finds out which listed files are on this machine.
    void CheckResources(std::function<void()> onComplete);
    /// By name. The group with the empty name need not be updated before play.
    std::vector<ResourceGroup> GetResourceGroups() const { return m_Store.Groups(); }
    /// Downloads what the group lacks, raising the events of resource_events.h. One group at a time.
    void UpdateResources(const std::string& group, ResourceUpdater::GroupCallback onComplete);
    bool IsUpdatingGroup() const { return m_Updater.IsFetchingGroup(); }
    /// Abandons the group; its callback is not called.
    void StopUpdateResources() { m_Updater.StopGroup(); }

    // Loading. An asset stays loaded for as long as someone holds it. A failure with no callback is logged.

    template <class T = Asset>
    void LoadAsset(std::string name, std::type_identity_t<std::function<void(std::shared_ptr<T>)>> onSuccess,
                   FailureCallback onFailure = {}) {
        Enqueue(
            {.Name = std::move(name),
             .IsOfWantedKind = [](const Asset* asset) { return dynamic_cast<const T*>(asset) != nullptr; },
             .OnSuccess = [onSuccess](std::shared_ptr<Asset> asset) { onSuccess(std::static_pointer_cast<T>(asset)); },
             .OnFailure = std::move(onFailure)});
    }
    /// The file's bytes as they are, whatever its ending.
    void LoadBinary(std::string name, std::function<void(const std::string& bytes)> onSuccess,
                    FailureCallback onFailure = {});
    /// The file's path on this machine, or an empty text when it is not here.
    std::string GetBinaryPath(const std::string& name) const { return m_Store.Locate(name).string(); }

    std::string UpdatePrefixUri;  ///< The server folder that lists and files are fetched from.
    int64_t HotVersion = 0;       ///< As given to `InitResources`. Only kept: a package has one version.

private:
    struct Load {
        std::string Name;
        bool IsBinary = false;
        bool (*IsOfWantedKind)(const Asset*) = nullptr;
        std::function<void(std::shared_ptr<Asset>)> OnSuccess;
        FailureCallback OnFailure;
    };
    struct Step {
        int64_t RequestFrame;
        std::function<void()> Run;
    };

    void OnDestroy() override;
    bool IsUpdatable() const;
    void RequireUpdatable() const;
    void NextFrame(std::function<void()> step);
    void Update();
    void Enqueue(Load load);
    void Complete(const Load& load);
    std::shared_ptr<Asset> TryDecode(const Load& load);
    void AwaitFile(const Load& load, const ResourceEntry& missing);
    std::string ReadBytes(const std::string& name);
    static void Fail(const Load& load, LoadStatus status, std::string errorMessage);

    Engine& m_Engine;
    ResourceStore m_Store;
    ResourceUpdater m_Updater;
    bool m_IsInitialized;
    std::deque<Step> m_Steps;    ///< Work for the loads phase of a later frame than the one that asked for it.
    std::string m_LastFileRead;  ///< When a load fails, the file that it may have failed for want of.
    Subscription m_Updates;
};

}  // namespace tavro
