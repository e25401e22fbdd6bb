/*
 * Finds frames by tick and drops idle ones, raising an error on a null frame or input that it
 * reaches instead of skipping it.
 */
#include "fight/framework/records/game_replay.h"

#include <algorithm>

#include "core/checked.h"

namespace tavro {
namespace {

bool IsEmptyFrame(const std::shared_ptr<ServerFrame>& frame) {
    // A frame without inputs counts as empty too, since all_of holds for an empty list.
    return std::ranges::all_of(Require(frame, "replay frame").Inputs,
                               [](const auto& input) { return Require(input, "replay input").IsEmpty(); });
}

}  // namespace

std::shared_ptr<ServerFrame> GameReplay::GetServerFrame(int32_t tick) const {
    for (const auto& frame : FrameRecord) {
        if (Require(frame, "replay frame").Tick == tick) return frame;
    }
    return nullptr;
}

void GameReplay::RemoveEmptyFrame() { std::erase_if(FrameRecord, IsEmptyFrame); }

}  // namespace tavro
