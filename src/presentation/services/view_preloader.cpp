/*
 * Works out from the level, the teams and the bullet sets which views a fight needs, and splits
 * them into those shown at once and those put off. Both end in FillPool, but only Show adds to the
 * total that the loading progress is measured against. Put-off names wait in one set for each
 * kind, and LoadDeferred takes a few from them on each call. The first guide mission has its own
 * choices: it puts off more, and asks for many copies of a few views.
 */
#include "presentation/services/view_preloader.h"

#include <ranges>

#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "core/checked.h"
#include "core/log.h"
#include "fight/entities/bullet_entity.h"
#include "fight/framework/guide_missions.h"
#include "fight/framework/records/background_info.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/services.h"
#include "presentation/views/entity_extension.h"

namespace tavro {
namespace {

constexpr int32_t BeginnerHeroId = 1000;
constexpr int32_t BeginnerLoadingStep = 14;

/// How many views of each box of an own bullet the beginner's level needs from its start.
int32_t BeginnerCopiesOf(int32_t bulletId) {
    switch (bulletId) {
        case 301:
        case 4003: return 10;
        case 302: return 1;
        default: return 0;
    }
}

// Decided by the last digit of the id: 301 and 4011 are needed from the start, 302 and 4010 are
// not.
bool IsNeededFromTheStart(int32_t ownBulletId) { return ownBulletId % 10 == 1; }

}  // namespace

// Reads the state sets and the rows while they are still filled. Put-off views are kept as plain
// names, so LoadDeferred needs neither again. The answer leaves those out, since it counts only
// what went through Show.
int32_t ViewPreloader::PreLoadEntity() {
    const bool isBeginner = MissionId() == FirstGuideMission;
    const auto* level =
        m_Fight.GameConfigService->GetInfoById<LevelInfo>(m_Fight.ConstStateService->ConstData->LevelId);

    // Without a level row the background and the enemies are left out, but heroes and bullets
    // still load.
    if (level) LoadBackground(*level);
    if (isBeginner) {
        GameEntry::Sdk->UpdateStepTime(BeginnerLoadingStep, "开始加载新手关资源", GameEntry::TimeLog::GetDuration());
    }
    LoadHeroes();
    if (level) LoadEnemies(*level);
    LoadNormalBullets();
    if (isBeginner) {
        LoadBeginnerBullets();
        LoadBeginnerExtras();
    } else {
        LoadTeamsBullets();
    }
    return m_TotalResCount;
}

void ViewPreloader::LoadDeferred() {
    // One budget for all kinds together. With 4 heroes and 5 own bullets waiting, the first call
    // takes the 4 heroes and 2 bullets; the next takes the other 3 bullets and has 3 left for
    // normal bullets.
    int32_t budget = LoadCountPerFrame;
    for (size_t kind = 0; kind < DeferrableKinds; ++kind) {
        Names& waiting = m_WaitLoadLists[kind];
        for (; budget > 0 && !waiting.empty(); --budget) {
            // A copy, because Remove takes the element itself out of the set and the name is still
            // needed afterwards.
            const std::string name = *waiting.begin();
            waiting.Remove(name);
            // Goes past Show on purpose of the count: the total was already handed over when
            // loading began and must not grow during the fight.
            FillPool(static_cast<Kind>(kind), name);
        }
    }
}

void ViewPreloader::LoadBackground(const LevelInfo& level) {
    const int32_t replacement = m_Fight.ConstStateService->ConstData->Background;
    // A background in the fight's set-up wins over the level's own; 0 means that there is none.
    const int32_t id = replacement != 0 ? replacement : level.BackgroundId;
    const auto* background = m_Fight.GameConfigService->GetInfoById<BackgroundInfo>(id);
    if (!background) return;

    // Two of each layer are on the screen while it wraps round.
    int32_t shown = 0;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t layer = 1; layer <= Count(background->BgLayerInfoList); ++layer) {
            // Layers are numbered from 1. Background 7 with three layers gives background7_1 to
            // background7_3 in each pass, so 6 views in all.
            shown += Show(Kind::Background, Format("background{0}_{1}", background->BackgroundId, layer));
        }
    }
    Log::Info("Load Background count: {0}", shown);
}

void ViewPreloader::LoadHeroes() {
    const bool isBeginner = MissionId() == FirstGuideMission;
    int32_t shown = 0;
    int32_t deferred = 0;
    // Shown views are counted by hero, so two heroes in the same suit get two. Put-off names are
    // kept once, so there the two would share one.
    for (const auto& hero : m_Fight.GameStateService->HeroTeamASet) {
        const std::string name = Format("hero_{0}", hero->HeroSuit);
        if (isBeginner && hero->HeroId != BeginnerHeroId) {
            deferred += Defer(Kind::Hero, name);
        } else {
            shown += Show(Kind::Hero, name);
        }
    }
    if (isBeginner) Log::Info("Load Hero Wait Count: {0}", deferred);
    Log::Info("Load HeroTeamA Total Count: {0}", shown);

    const auto& opponents = m_Fight.GameStateService->HeroTeamBSet;
    // The other team is shown at once in every mission, under the names that end in "_front".
    for (const auto& hero : opponents) Show(Kind::Hero, Format("hero_{0}_front", hero->HeroSuit));
    Log::Info("Load HeroTeamB Total Count: {0}", opponents.size());
}

void ViewPreloader::LoadEnemies(const LevelInfo& level) {
    const int32_t openingBlocks = MissionId() == SecondGuideMission ? 4 : 2;
    Names opening;
    // A level with fewer blocks than asked for simply gives those it has. The names form a set, so
    // an enemy that stands in both blocks is loaded once.
    for (const LevelBlockInfo& block : level.BlockList | std::views::take(openingBlocks)) {
        for (const LevelEnemyInfo& enemy : block.EnemyList) AddEnemyName(opening, enemy.EnemyId);
    }
    Log::Info("Load Enemy Total Count: {0}", ShowEach(Kind::Enemy, opening));

    Names later;
    for (const auto& [enemyId, aiTypeId] : m_Fight.GameStateService->EnemySet) AddEnemyName(later, enemyId);
    // What the opening blocks have already shown is not loaded a second time.
    for (const std::string& name : opening) later.Remove(name);
    Log::Info("Load Enemy Wait Count: {0}", DeferEach(Kind::Enemy, later));
}

// Gives each name once, even when several bullets or boxes share it. It takes a whole set of ids
// as well as a filtered view of one.
ViewPreloader::Names ViewPreloader::VisibleBoxNames(auto&& bulletIds) const {
    Names names;
    for (const int32_t bulletId : bulletIds) {
        for (const std::string& name : BoxNames(bulletId)) {
            if (name != BulletEntity::BULLET_EMPTY) names.Add(name);
        }
    }
    return names;
}

void ViewPreloader::LoadNormalBullets() {
    const Names opening = VisibleBoxNames(m_Fight.GameStateService->BulletSetNormal);
    // In the first guide mission even the opening bullets are put off. They then share a waiting
    // set with the later ones, so a name found in both is loaded once and counted only in the
    // first log line.
    if (MissionId() == FirstGuideMission) {
        Log::Info("Load Bullet Normal Wait Count: {0}", DeferEach(Kind::NormalBullet, opening));
    } else {
        Log::Info("Load Bullet Normal Count: {0}", ShowEach(Kind::NormalBullet, opening));
    }

    const Names later = VisibleBoxNames(m_Fight.GameStateService->BulletSetDelayNormal);
    Log::Info("Load Bullet Enemy Wait Count: {0}", DeferEach(Kind::NormalBullet, later));
}

void ViewPreloader::LoadTeamsBullets() {
    const std::vector<int32_t>& own = m_Fight.GameStateService->BulletSetMy.Items();
    // The two filters are exact opposites, so each own bullet falls on one side: of 301, 302 and
    // 311, the first and last are shown and 302 is put off.
    const Names opening = VisibleBoxNames(own | std::views::filter(IsNeededFromTheStart));
    const Names later = VisibleBoxNames(own | std::views::filter(std::not_fn(IsNeededFromTheStart)));
    Log::Info("Load Bullet Self Count: {0}", ShowEach(Kind::OwnBullet, opening));
    Log::Info("Load Bullet Self Wait Count: {0}", DeferEach(Kind::OwnBullet, later));

    const Names team = VisibleBoxNames(m_Fight.GameStateService->BulletSetTeam);
    Log::Info("Load Bullet Team Wait Count: {0}", DeferEach(Kind::TeamBullet, team));
}

/// Unlike anywhere else, the boxes that show nothing are loaded too.
void ViewPreloader::LoadBeginnerBullets() {
    int32_t shown = 0;
    int32_t deferred = 0;
    for (const int32_t bulletId : m_Fight.GameStateService->BulletSetMy) {
        const int32_t copies = BeginnerCopiesOf(bulletId);
        for (const std::string& name : BoxNames(bulletId)) {
            if (copies > 0) {
                // The copies are made for each box, not for each bullet: bullet 301 with two boxes
                // adds 20 views to the total.
                shown += Show(Kind::OwnBullet, name, copies);
            } else {
                deferred += Defer(Kind::OwnBullet, name);
            }
        }
    }
    Log::Info("Load Bullet Self Wait Count: {0}", deferred);
    Log::Info("Load Bullet Self Count: {0}", shown);
}

// These names are fixed here and do not come from the rows. They add 80 views to the loading
// total: three times 10, and 50.
void ViewPreloader::LoadBeginnerExtras() {
    Show(Kind::Enemy, "enemy_1_1", 10);
    Show(Kind::NormalBullet, "fx_paohui_die_01", 10);
    Show(Kind::NormalBullet, "Fx_Story_0014a", 10);
    Show(Kind::Prop, "prop_coin_2", 50);
}

int32_t ViewPreloader::MissionId() const { return m_Fight.ConstStateService->ConstData->MissionId; }

void ViewPreloader::AddEnemyName(Names& names, int32_t enemyId) const {
    const auto* enemy = m_Fight.GameConfigService->GetInfoById<EnemyInfo>(enemyId);
    // An enemy without a row or without a prefab name is passed over, and nothing is loaded for
    // it.
    if (enemy && enemy->PrefabName) names.Add(*enemy->PrefabName);
}

// Keeps the order and the duplicates of the boxes, and is empty when the bullet has no row.
std::vector<std::string> ViewPreloader::BoxNames(int32_t bulletId) const {
    std::vector<std::string> names;
    if (const auto* bullet = m_Fight.GameConfigService->GetInfoById<BulletInfo>(bulletId)) {
        for (const BulletBoxInfo& box : bullet->BoxInfoList) names.push_back(box.PrefabName);
    }
    return names;
}

void ViewPreloader::FillPool(Kind kind, const std::string& name) {
    const auto fill = [&](EntityType type, std::string_view group) {
        EntityExtension::FillPool(*GameEntry::Entity, type, name, group);
    };
    // The three kinds of bullet share one entity type and differ only in the group whose pool they
    // fill.
    switch (kind) {
        case Kind::Hero: return fill(EntityType::Hero, EntityExtension::EntityGroupHero);
        case Kind::OwnBullet: return fill(EntityType::Bullet, EntityExtension::EntityGroupBulletSelf);
        case Kind::NormalBullet: return fill(EntityType::Bullet, EntityExtension::EntityGroupBullet);
        case Kind::TeamBullet: return fill(EntityType::Bullet, EntityExtension::EntityGroupBulletTeam);
        case Kind::Enemy: return fill(EntityType::Enemy, EntityExtension::EntityGroupEnemy);
        case Kind::Background: return fill(EntityType::Background, EntityExtension::EntityGroupBackground);
        case Kind::Prop: return fill(EntityType::Prop, EntityExtension::EntityGroupProp);
    }
}

int32_t ViewPreloader::Show(Kind kind, const std::string& name, int32_t copies) {
    for (int32_t copy = 0; copy < copies; ++copy) FillPool(kind, name);
    // The one place where the total grows. Each view counted here must later be reported as shown
    // or failed, or the progress falls short.
    m_TotalResCount += copies;
    return copies;
}

int32_t ViewPreloader::ShowEach(Kind kind, const Names& names) {
    for (const std::string& name : names) Show(kind, name);
    return Count(names);
}

int32_t ViewPreloader::Defer(Kind kind, const std::string& name) {
    // Background and Prop have no waiting set. For them `at` throws std::out_of_range, where plain
    // indexing would run past the array. A name that already waits answers 0.
    return m_WaitLoadLists.at(static_cast<size_t>(kind)).Add(name) ? 1 : 0;
}

int32_t ViewPreloader::DeferEach(Kind kind, const Names& names) {
    int32_t newNames = 0;
    for (const std::string& name : names) newNames += Defer(kind, name);
    return newNames;
}

}  // namespace tavro
