/*
 * Puts a queue of delayed steps between callers and the resource store. Initialising, checking and
 * loading each add a step stamped with the current frame, and the loads phase runs the steps of
 * earlier frames in order before it advances the downloads. A load is decoded through the engine's
 * asset cache, which calls back into this class for the bytes of each file. That path records the
 * last file asked for, so that a failed load can be traced to a file still to be downloaded.
 */
#include "platform/framework/resources/resource_manager.h"

#include "core/error.h"
#include "core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/guarded.h"

namespace tavro {

ResourceManager::ResourceManager(Engine& engine, EventBus& events, ResourceSettings settings)
    : m_Engine(engine),
      m_Store(std::move(settings)),
      m_Updater(m_Store, events, UpdatePrefixUri),
      m_IsInitialized(Mode() == ResourceMode::InPlace),
      m_Updates(engine.On(FramePhase::Loads, [this] { Update(); })) {
    if (IsUpdatable() && m_Store.Settings.CacheFolder.empty()) {
        throw ArgumentError("updatable resources need a cache folder");
    }
    // The function captures this manager, which is why the destructor takes it out of the engine
    // again.
    engine.Assets.Source = [this](const std::string& name) { return ReadBytes(name); };
}

ResourceManager::~ResourceManager() { m_Engine.Assets.Source = nullptr; }

int32_t ResourceManager::InternalResourceVersion() const {
    return m_Store.ListVersion().value_or(m_Store.Settings.PackageVersion);
}

void ResourceManager::InitManager() {
    if (IsUpdatable()) m_Store.LoadInstalledList();
}

void ResourceManager::InitResources(int64_t hotVersion, std::function<void(const std::string&)> onComplete) {
    if (Mode() != ResourceMode::Package) throw InvalidOperationError("the resources are not in package mode");
    HotVersion = hotVersion;
    NextFrame([this, onComplete = std::move(onComplete)] {
        const std::filesystem::path& folder = m_Store.Settings.PackageFolder;
        std::error_code ignored;
        // The overload with an error code makes a folder that cannot be examined count as missing
        // instead of throwing.
        m_IsInitialized = std::filesystem::is_directory(folder, ignored);
        onComplete(m_IsInitialized ? "" : Format("the resource package '{0}' is missing", folder));
    });
}

bool ResourceManager::NeedsVersionList(int32_t latestVersion) const {
    RequireUpdatable();
    // With no list loaded the left side is empty and differs from every number, so a fetch is
    // needed. A loaded list 7 compared with 7 needs none.
    return m_Store.ListVersion() != latestVersion;
}

void ResourceManager::UpdateVersionList(int32_t latestVersion, VersionListDigest digest,
                                        VersionListCallbacks callbacks) {
    RequireUpdatable();
    if (m_IsInitialized) throw InvalidOperationError("the version list cannot change once resources are in use");
    NextFrame([=, this] { m_Updater.FetchList(latestVersion, digest, callbacks); });
}

void ResourceManager::CheckResources(std::function<void()> onComplete) {
    RequireUpdatable();
    NextFrame([this, onComplete = std::move(onComplete)] {
        // An unfinished check queues itself again for a later frame, which spreads the work over
        // several frames. Resources count as initialised only after the last part, and before the
        // callback, so the callback can go straight on to `UpdateResources`.
        if (!m_Store.ContinueCheck()) return CheckResources(onComplete);
        m_Store.InstallListIfComplete();
        m_IsInitialized = true;
        onComplete();
    });
}

void ResourceManager::UpdateResources(const std::string& group, ResourceUpdater::GroupCallback onComplete) {
    RequireUpdatable();
    if (!m_IsInitialized) throw InvalidOperationError("the resources must be checked before they are updated");
    m_Updater.FetchGroup(group, std::move(onComplete));
}

void ResourceManager::LoadBinary(std::string name, std::function<void(const std::string&)> onSuccess,
                                 FailureCallback onFailure) {
    const auto passBytes = [onSuccess](std::shared_ptr<Asset> asset) {
        // The cast holds because a binary load is always decoded into a `BytesAsset`. Such a load
        // sets no kind test, so `Complete` passes it on unchecked.
        onSuccess(static_cast<BytesAsset&>(*asset).Bytes);
    };
    Enqueue({.Name = std::move(name), .IsBinary = true, .OnSuccess = passBytes, .OnFailure = std::move(onFailure)});
}

void ResourceManager::OnDestroy() {
    m_Updater.StopAll();
    m_Steps.clear();
}

bool ResourceManager::IsUpdatable() const {
    return Mode() == ResourceMode::Updatable || Mode() == ResourceMode::UpdatableWhilePlaying;
}

void ResourceManager::RequireUpdatable() const {
    if (!IsUpdatable()) throw InvalidOperationError("the resources are not in an updatable mode");
}

void ResourceManager::NextFrame(std::function<void()> step) {
    m_Steps.push_back({m_Engine.Time.FrameCount, std::move(step)});
}

void ResourceManager::Update() {
    // Frame stamps rise along the queue, so testing the front is enough. A step queued while frame
    // 10 is being handled is stamped 10, fails the strict comparison, and runs in frame 11; a step
    // that queues itself again therefore cannot keep this loop going.
    while (!m_Steps.empty() && m_Steps.front().RequestFrame < m_Engine.Time.FrameCount) {
        const std::function<void()> step = std::move(m_Steps.front().Run);
        // The step is moved out and removed before it runs, because it may add to the queue or
        // clear it.
        m_Steps.pop_front();
        RunGuarded(step);
    }
    m_Updater.Update(m_Engine.Time.UnscaledDelta);
}

void ResourceManager::Enqueue(Load load) {
    NextFrame([this, load = std::move(load)] { Complete(load); });
}

void ResourceManager::Complete(const Load& load) {
    // Readiness is judged when the step runs, not when the load was requested. In package mode, a
    // load requested right after `InitResources` in the same frame already finds the outcome, as
    // its step comes second.
    if (!m_IsInitialized) return Fail(load, LoadStatus::NotReady, "the resources have not been initialised");

    std::shared_ptr<Asset> asset = TryDecode(load);
    if (!asset) return;
    if (load.IsOfWantedKind && !load.IsOfWantedKind(asset.get())) {
        return Fail(load, LoadStatus::TypeError, Format("'{0}' is another kind of asset", load.Name));
    }
    load.OnSuccess(std::move(asset));
}

/// Null when the load has failed, or has to wait for a download.
std::shared_ptr<Asset> ResourceManager::TryDecode(const Load& load) {
    // Forgets the file of the previous load, which would otherwise be blamed if this one fails
    // before reading anything.
    m_LastFileRead.clear();
    try {
        return load.IsBinary ? std::make_shared<BytesAsset>(ReadBytes(load.Name)) : m_Engine.Assets.Load(load.Name);
    } catch (const std::exception& error) {
        // The failure is sorted by the last file read. If that file is one the store reports as
        // missing, the load waits for it or fails as not ready, depending on the mode. Otherwise
        // the asset itself decides: `NotExist` when it cannot be located, `AssetError` when it is
        // there but could not be loaded.
        const ResourceEntry* missing = m_Store.FindMissing(m_LastFileRead);
        if (!missing) {
            Fail(load, m_Store.Locate(load.Name).empty() ? LoadStatus::NotExist : LoadStatus::AssetError, error.what());
        } else if (Mode() == ResourceMode::UpdatableWhilePlaying) {
            AwaitFile(load, *missing);
        } else {
            Fail(load, LoadStatus::NotReady, error.what());
        }
        return nullptr;
    }
}

// The missing file may be the asset or something that it refers to; either way the load is then tried afresh.
void ResourceManager::AwaitFile(const Load& load, const ResourceEntry& missing) {
    // The load is captured by value, since the caller's copy is gone when the download ends. Each
    // round fetches one file: an asset that refers to two missing files can fail on the first,
    // fetch it, fail on the second, fetch that, and succeed on the third try.
    m_Updater.FetchFile(missing, [this, load](const std::string& errorMessage) {
        if (!errorMessage.empty()) return Fail(load, LoadStatus::NotReady, errorMessage);
        Complete(load);
    });
}

std::string ResourceManager::ReadBytes(const std::string& name) {
    // Recorded before the read, because a read that throws would otherwise leave no trace of which
    // file it was.
    m_LastFileRead = name;
    return m_Store.Read(name);
}

void ResourceManager::Fail(const Load& load, LoadStatus status, std::string errorMessage) {
    if (!load.OnFailure) return Log::Error("cannot load '{0}': {1}", load.Name, errorMessage);
    load.OnFailure({.AssetName = load.Name, .Status = status, .ErrorMessage = std::move(errorMessage)});
}

}  // namespace tavro
