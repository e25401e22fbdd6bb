#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/record.h"

namespace tavro {

/// What one player does in one tick.
struct PlayerInput {
    static constexpr int64_t NoMove = -1;

    bool IsEmpty() const { return MovePos == NoMove && !AssistSkill && !DragonSkill; }

    /// An input is a child of its player in the state hash and the dump, but has no terms of its own.
    int32_t GetHash(int32_t& /*idx*/) const { return 1; }
    void DumpStr(std::string& /*sb*/, std::string_view /*prefix*/) const {}

    int32_t Tick = 0;
    int32_t PlayerIndex = 0;
    int64_t MovePos = NoMove;  ///< The cell to move to, as y + x * the input service's `InputRange`.
    bool AssistSkill = false;
    bool DragonSkill = false;
};
TAVRO_RECORD(PlayerInput, Tick, PlayerIndex, MovePos, AssistSkill, DragonSkill);

/// The inputs of all players for one tick.
struct ServerFrame {
    int32_t Tick = 0;
    /// Shared with the players, so that what an AI player writes into its input is recorded.
    std::vector<std::shared_ptr<PlayerInput>> Inputs;
};
TAVRO_RECORD(ServerFrame, Tick, Property(Inputs));

/// The sync server's answer to a ping, in milliseconds.
struct PlayerPing {
    int64_t SendTimestamp = 0;  ///< By the logic clock, echoed back.
    int64_t TimeSinceServerStart = 0;
};
TAVRO_RECORD(PlayerPing, SendTimestamp, TimeSinceServerStart);

}  // namespace tavro
