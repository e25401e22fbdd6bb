#include "fight/framework/records/game_replay.h"

#include <algorithm>

#include "core/checked.h"

namespace tavro {
namespace {

bool IsEmptyFrame(const std::shared_ptr<ServerFrame>& frame) {
    return std::ranges::all_of(Require(frame, "replay frame").Inputs,
                               [](const auto& input) { return Require(input, "replay input").IsEmpty(); });
}

}  // namespace

std::shared_ptr<ServerFrame> GameReplay::GetServerFrame(int32_t tick) const {
    if (!IndexHoldsFor(tick)) RebuildIndex();
    m_Index.LastTickAsked = tick;

    const auto found = m_Index.PositionByTick.find(tick);
    return found == m_Index.PositionByTick.end() ? nullptr : FrameRecord[found->second];
}

void GameReplay::RemoveEmptyFrame() {
    std::erase_if(FrameRecord, IsEmptyFrame);
    m_Index = {};
}

// Anyone may edit FrameRecord, so the index serves one forward pass only, and only while it agrees with the list.
bool GameReplay::IndexHoldsFor(int32_t tick) const {
    if (tick < m_Index.LastTickAsked || FrameRecord.size() != m_Index.FrameCount) return false;

    const auto found = m_Index.PositionByTick.find(tick);
    if (found == m_Index.PositionByTick.end()) return true;
    const auto& frame = FrameRecord[found->second];
    return frame && frame->Tick == tick;
}

void GameReplay::RebuildIndex() const {
    m_Index = {};
    for (size_t position = 0; position < FrameRecord.size(); ++position) {
        m_Index.PositionByTick.try_emplace(Require(FrameRecord[position], "replay frame").Tick, position);
    }
    m_Index.FrameCount = FrameRecord.size();
}

}  // namespace tavro
