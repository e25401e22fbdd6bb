// A tick of a fight full of bullets, against the least work that such a tick could be.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "fight/entities/bullet_entity.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/enums/attr_type.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/enemy_system.h"
#include "support/sample_fights.h"
#include "support/test_fight.h"

namespace tavro {
namespace {

// Both benchmarks use these, so the bare loop tests as many targets as the fight holds. The 77,500
// pairs follow from them: 1500 * 50 + 500 * 5.
constexpr int EnemyCount = 50;
constexpr int HeroCount = 5;

/// Moves 2,000 plain structs, and tests three quarters of them against the enemies' boxes and the rest against the
/// heroes': 77,500 pairs.
void BareLoop(benchmark::State& state) {
    struct Box {
        int64_t X, Y, HalfWidth, HalfHeight, SpeedY;
    };
    // Left at its default seed, so that each run scatters the same boxes.
    std::minstd_rand random;
    const auto scatter = [&random](size_t count) {
        std::vector<Box> boxes(count);
        for (Box& box : boxes) box = {int64_t(random() % 1440), int64_t(random() % 2280), 20, 20, 30};
        return boxes;
    };
    const std::vector<Box> enemies = scatter(EnemyCount), heroes = scatter(HeroCount);
    std::vector<Box> ours = scatter(1500), theirs = scatter(500);

    const auto moveAndTest = [](std::vector<Box>& bullets, const std::vector<Box>& targets) {
        int hits = 0;
        for (Box& bullet : bullets) {
            // A bullet at or past 2280 goes back to 0, so none leaves the field for good: at 30 a
            // step, the way up from 0 takes 76 steps.
            bullet.Y = bullet.Y < 2280 ? bullet.Y + bullet.SpeedY : 0;
            for (const Box& target : targets) {
                // A single & works out both tests whatever the first one gives, so the cost hardly
                // depends on where the boxes lie. The half sizes add up to 40: a distance of 39
                // overlaps, one of 40 does not.
                hits += (std::abs(bullet.X - target.X) < bullet.HalfWidth + target.HalfWidth) &
                        (std::abs(bullet.Y - target.Y) < bullet.HalfHeight + target.HalfHeight);
            }
        }
        return hits;
    };
    // Unless the hits are used, the compiler may drop the whole loop.
    for (auto _ : state) benchmark::DoNotOptimize(moveAndTest(ours, enemies) + moveAndTest(theirs, heroes));
}
BENCHMARK(BareLoop)->Unit(benchmark::kMicrosecond);

/// Five heroes and fifty enemies that never die, and volleys that fly from either side towards the other.
class StressFight {
public:
    // The rows must be complete before the config is built from them. The two pointers are taken
    // last, since begin() may only be dereferenced once there is an entity.
    StressFight() {
        AddRows();
        m_Logic = StartFight(std::make_shared<PureConfig>(m_Rows.Content), m_Rows.Settings.ConstData);
        Tick();
        for (int i = 0; i < EnemyCount; ++i) {
            // Ten columns and five rows: enemy 23 stands at x = 70 + 3 * 140 = 490 and y = 1700 +
            // 2 * 110 = 1920.
            const LVector2 pos{LFloat(70 + i % 10 * 140), LFloat(1700 + i / 10 * 110)};
            m_Logic.SimulatorService->World->EnemySystem->CreateEnemy(
                {.EnemyId = TestFight::EnemyId, .StartPos = pos, .IsLoot = true});
        }
        // These two own the bullets that Fire makes. The raw pointers are kept for the whole run,
        // which relies on neither entity dying.
        m_Enemy = *Store().GetEntities<EnemyEntity>().begin();
        m_Hero = *Store().GetEntities<HeroEntity>().begin();
    }

    /// How many bullets fly for the heroes, or for the enemies.
    int CountBullets(bool ofHeroes) const {
        int count = 0;
        for (const BulletEntity* bullet : Store().GetEntities<BulletEntity>()) {
            // A bullet that is not m_Hero's counts as the enemies', because Fire gives volleys to
            // m_Hero or m_Enemy alone.
            count += (bullet->BelongEntity == m_Hero) == ofHeroes;
        }
        return count;
    }

    /// At most a thirtieth of `wanted` at a time, so that they spread over the field. Gives how many it fired.
    int Fire(bool ofHeroes, int wanted, int flying) {
        // Rounded up to whole volleys. With 1500 wanted and none flying, min(1500, 50) makes 10
        // volleys; with 1498 flying, the 2 that lack make one volley, which passes `wanted` by 3.
        // With 1520 flying this is -3, and the loop fires nothing.
        const int volleys = (std::min(wanted - flying, wanted / 30) + VolleySize - 1) / VolleySize;
        for (int i = 0; i < volleys; ++i) {
            const LVector2 pos{LFloat(int(m_Random() % 1440)), LFloat(ofHeroes ? 500 : 1900)};
            BaseEntity& owner = ofHeroes ? *m_Hero : *m_Enemy;
            m_Logic.SimulatorService->World->BulletSystem->CreateBulletBox(
                ofHeroes ? UpwardId : DownwardId, owner,
                {.SkillId = SkillId, .SkillPartId = 1, .SkillLv = 1, .CreatePos = pos});
        }
        return std::max(volleys, 0) * VolleySize;
    }

    void Tick() { m_Logic.DoUpdate(0.03f); }
    bool IsRunning() const { return m_Logic.SimulatorService->IsSimulating; }

    /// Each hit takes one point.
    int64_t HitPoints() const {
        int64_t sum = 0;
        for (const HeroEntity* hero : Store().GetEntities<HeroEntity>()) sum += hero->GetAttribute()->CurHp.ToInt();
        for (const EnemyEntity* enemy : Store().GetEntities<EnemyEntity>()) sum += enemy->GetAttribute()->CurHp.ToInt();
        return sum;
    }

private:
    static constexpr int SkillId = 1, UpwardId = 1, DownwardId = 2, VolleySize = 5;

    IGameStateService& Store() const { return m_Logic.GetService<IGameStateService>(); }

    void AddRows() {
        constexpr int endlessHp = 1'000'000;
        // From 1, since m_Rows brings a hero of its own: four more make five.
        for (int i = 1; i < HeroCount; ++i) m_Rows.AddHero();
        for (auto& hero : m_Rows.PlayerData().HeroList) {
            hero->CurHp = endlessHp;
            hero->AttrDic.Set(AttrType::MaxHp, hero->CurHp);
        }
        m_Rows.EnemyAttributes.Hp = endlessHp;

        SkillPartInfo onePoint;
        onePoint.PickerType = SkillPickerType::Bullet;
        onePoint.DamageSeries = DamageSeries::Physical;
        onePoint.ResultValue2 = LFloat::Raw(10);
        m_Rows.AddSkill(SkillId, {onePoint});

        for (const int id : {UpwardId, DownwardId}) {
            BulletBoxInfo volley;
            volley.BoundingHalfSize = {LFloat(10), LFloat(10)};
            volley.BoxFollowBelong = false;
            // Fire reports VolleySize bullets for each box that it creates, so this must stay the
            // same number.
            volley.ComboNum = VolleySize;
            volley.ReleasePosition = {LFloat(60), LFloat(0)};
            BulletPathInfo& flight = volley.PathInfoList.emplace_back();
            flight.FlyDuration = -1;
            // The signs go with the starting heights in Fire: up from 500 towards the enemies,
            // down from 1900 towards the heroes.
            flight.FlySpeed = {LFloat(0), LFloat(id == UpwardId ? 800 : -800)};
            m_Rows.AddBullet(id, {volley});
        }
    }

    TestFight m_Rows;  ///< Never started: its services record every call, which would be measured too.
    GameLogic m_Logic;
    BaseEntity* m_Hero = nullptr;
    BaseEntity* m_Enemy = nullptr;
    std::minstd_rand m_Random;
};

void StressTick(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    StressFight fight;
    double live = 0, made = 0;
    const auto tick = [&] {
        // Counted before the clock starts, since walking through the bullets is the benchmark's
        // work and not the fight's.
        const int ours = fight.CountBullets(true), theirs = fight.CountBullets(false);
        live += ours + theirs;
        const auto start = std::chrono::steady_clock::now();
        made += fight.Fire(true, wanted * 3 / 4, ours);
        made += fight.Fire(false, wanted / 4, theirs);
        fight.Tick();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    // Fills the field first. Each tick adds about a thirtieth of what is wanted, so it takes some
    // 30 ticks at least to reach the full number.
    for (int i = 0; i < 300; ++i) tick();
    // The warm-up has added to both sums, which are later divided by the measured iterations
    // alone.
    live = made = 0;
    const int64_t hitPoints = fight.HitPoints();
    for (auto _ : state) state.SetIterationTime(tick());

    // A fight that has ended would make for cheap ticks and a flattering time.
    if (!fight.IsRunning()) state.SkipWithError("the fight ended");
    const auto perTick = [](double sum) { return benchmark::Counter(sum, benchmark::Counter::kAvgIterations); };
    state.counters["live"] = perTick(live);
    state.counters["made"] = perTick(made);
    // A hit takes one point, so the points lost since the warm-up are the hits.
    state.counters["hits"] = perTick(static_cast<double>(hitPoints - fight.HitPoints()));
}
BENCHMARK(StressTick)->Arg(500)->Arg(2000)->Arg(8000)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavro
