/*
 * Plays a fight through a hook on the server that hashes the state and throws to stop early, so
 * the hashes gathered until then are still returned.
 */
#include "short_fight.h"

#include "core/error.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/services.h"
#include "support/sample_fights.h"

namespace tavro {
namespace {

constexpr size_t MaxCrowd = 1500;

// Not an Error, so a cut leaves ErrorMessage empty, unlike a failure.
struct CutShort {};

bool IsCrowded(const GameLogic& logic) {
    const auto& store = logic.GetService<IGameStateService>();
    const size_t crowd = store.GetEntities<BulletEntity>().size() + store.GetEntities<BulletBoxEntity>().size() +
                         store.GetEntities<EnemyEntity>().size() + store.GetEntities<SkillResultEntity>().size();
    return crowd > MaxCrowd;
}

}  // namespace

ShortFight CheckShortFight(FightServer& server, std::string_view setUp, std::string_view frames, size_t maxTicks) {
    ShortFight fight;
    server.AfterTick = [&](const GameLogic& logic) {
        fight.Hashes.push_back(StateHash(logic));
        // The hash is stored first, so the tick that causes the cut counts too: with maxTicks 3,
        // the third call throws and three hashes remain.
        if (fight.Hashes.size() >= maxTicks || IsCrowded(logic)) throw CutShort();
    };
    try {
        fight.Result = server.RunFightAndGetResultByString(GameLogic::FightVersion, setUp, frames);
    } catch (const Error& error) {
        fight.ErrorMessage = error.what();
    } catch (const CutShort&) {
        // Its hashes so far are all there is to compare.
    }
    // The hook holds references to this call's locals, while the server lives on.
    server.AfterTick = nullptr;
    return fight;
}

}  // namespace tavro
