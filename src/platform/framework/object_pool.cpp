/*
 * Stores unused objects on one shelf per object name and gives them up when they are too many or
 * too old. Spawning takes from the back of a shelf and releasing from the front, so each shelf
 * stays sorted by the time its objects came in. The unused count covers all shelves of a pool and
 * must change with every insertion and removal, because the release loops rely on it to stop
 * before the shelves run out.
 */
#include "platform/framework/object_pool.h"

#include <algorithm>

#include "core/checked.h"
#include "core/error.h"
#include "platform/engine/guarded.h"

namespace tavro {

std::shared_ptr<PooledObject> ObjectPool::Spawn(const std::string& name) {
    const auto shelf = m_Shelves.find(name);
    if (shelf == m_Shelves.end() || shelf->second.empty()) return nullptr;

    // The most recently used one, so that a surplus is left to expire.
    std::shared_ptr<PooledObject> object = std::move(shelf->second.back().Object);
    shelf->second.pop_back();
    --m_UnusedCount;
    object->OnSpawn();
    return object;
}

void ObjectPool::Unspawn(std::shared_ptr<PooledObject> object) {
    Require(object, "pooled object").OnUnspawn();
    // The shelf is looked up before the next line moves the object away, as the name is read
    // through it. A new name gets its shelf here.
    std::deque<Unused>& shelf = m_Shelves[object->Name];
    shelf.push_back({std::move(object), m_Clock});
    ++m_UnusedCount;
}

void ObjectPool::ReleaseAllUnused() {
    while (m_UnusedCount > 0) ReleaseOldest();
}

void ObjectPool::Update(float elapsedSeconds) {
    m_Clock += elapsedSeconds;
    if (m_Clock - m_LastTrim < Settings.AutoReleaseInterval) return;
    m_LastTrim = m_Clock;
    Trim();
}

// Capacity counts the whole pool, not one name. With a capacity of 2, an expiry of 40 seconds and
// objects unused for 90, 70, 50 and 10 seconds, the first two go for capacity, the third for age,
// and the last stays. The count is tested first because the age test needs an object to look at.
void ObjectPool::Trim() {
    const auto hasOldestExpired = [this] { return m_Clock - ShelfOfOldest().front().Since >= Settings.ExpireTime; };
    while (m_UnusedCount > 0 && (m_UnusedCount > Settings.Capacity || hasOldestExpired())) ReleaseOldest();
}

void ObjectPool::ReleaseOldest() {
    std::deque<Unused>& shelf = ShelfOfOldest();
    const std::shared_ptr<PooledObject> object = std::move(shelf.front().Object);
    // The object leaves the shelf and the count before its callback runs, so a callback that uses
    // this pool finds both in agreement.
    shelf.pop_front();
    --m_UnusedCount;
    RunGuarded([&] { object->Release(); });
}

// Needs at least one unused object. Emptied shelves stay in the map and rank as the latest
// possible time, so they lose to any shelf with an object. Comparing only the fronts is enough, as
// each is the oldest of its shelf.
std::deque<ObjectPool::Unused>& ObjectPool::ShelfOfOldest() {
    const auto unusedSince = [](const auto& shelf) {
        return shelf.second.empty() ? std::numeric_limits<double>::max() : shelf.second.front().Since;
    };
    return std::ranges::min_element(m_Shelves, {}, unusedSince)->second;
}

ObjectPool& ObjectPools::CreatePool(std::string name, PoolSettings settings) {
    if (GetPool(name)) throw InvalidOperationError("the object pool '{0}' already exists", name);
    return *m_Pools.emplace_back(std::make_unique<ObjectPool>(std::move(name), settings));
}

ObjectPool* ObjectPools::GetPool(const std::string& name) const {
    const auto match = std::ranges::find(m_Pools, name, &ObjectPool::Name);
    return match == m_Pools.end() ? nullptr : match->get();
}

std::vector<ObjectPool*> ObjectPools::GetPools(const std::function<bool(const ObjectPool&)>& condition) const {
    std::vector<ObjectPool*> pools = AllPools();
    std::erase_if(pools, [&](const ObjectPool* pool) { return !condition(*pool); });
    return pools;
}

void ObjectPools::OnUpdate(const FrameTime& time) {
    for (ObjectPool* pool : AllPools()) pool->Update(time.UnscaledDelta);
}

void ObjectPools::OnDestroy() {
    for (ObjectPool* pool : AllPools()) pool->ReleaseAllUnused();
}

// A copy, since the callbacks of a walk may create pools.
std::vector<ObjectPool*> ObjectPools::AllPools() const {
    std::vector<ObjectPool*> pools;
    for (const auto& pool : m_Pools) pools.push_back(pool.get());
    return pools;
}

}  // namespace tavro
