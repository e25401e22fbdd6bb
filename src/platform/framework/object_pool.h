#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/app_component.h"

namespace tavro {

/// Something costly to make, kept for reuse under the name of what it was made from.
class PooledObject {
public:
    virtual ~PooledObject() = default;

    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    /// The pool is giving it up for good.
    virtual void Release() {}

    std::string Name;
};

struct PoolSettings {
    float AutoReleaseInterval = 60;                          ///< Unscaled seconds between two trimmings.
    int32_t Capacity = std::numeric_limits<int32_t>::max();  ///< How many unused objects survive a trimming.
    float ExpireTime = std::numeric_limits<float>::max();    ///< Seconds unused after which an object does not.
    int32_t Priority = 0;                                    ///< Only kept.
};

/// A named store of unused objects. One in use belongs to whoever spawned it.
class ObjectPool {
public:
    ObjectPool(std::string name, PoolSettings settings) : Name(std::move(name)), Settings(settings) {}

    /// Takes out an unused object of that name, or answers null.
    std::shared_ptr<PooledObject> Spawn(const std::string& name);
    /// Puts in an object, new or spawned earlier.
    void Unspawn(std::shared_ptr<PooledObject> object);
    void ReleaseAllUnused();
    int32_t UnusedCount() const { return m_UnusedCount; }

    const std::string Name;
    PoolSettings Settings;

private:
    friend class ObjectPools;

    struct Unused {
        std::shared_ptr<PooledObject> Object;
        double Since;
    };

    void Update(float elapsedSeconds);
    void Trim();
    void ReleaseOldest();
    std::deque<Unused>& ShelfOfOldest();

    std::map<std::string, std::deque<Unused>> m_Shelves;  ///< By name, longest unused first.
    int32_t m_UnusedCount = 0;
    double m_Clock = 0;
    double m_LastTrim = 0;
};

/// All object pools of the run. A pool keeps its address to the end of it.
class ObjectPools : public AppComponent {
public:
    /// Raises an InvalidOperationError when the name is taken.
    ObjectPool& CreatePool(std::string name, PoolSettings settings = {});
    /// Null when there is none.
    ObjectPool* GetPool(const std::string& name) const;
    std::vector<ObjectPool*> GetPools(const std::function<bool(const ObjectPool&)>& condition) const;

private:
    void OnUpdate(const FrameTime& time) override;
    void OnDestroy() override;
    std::vector<ObjectPool*> AllPools() const;

    std::vector<std::unique_ptr<ObjectPool>> m_Pools;
};

}  // namespace tavro
