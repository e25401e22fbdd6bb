/*
 * Turns the fight's state into a hash or into text by walking the services first and the systems
 * after them. In a traced tick the simulator calls DumpFrame to open that tick's text, then
 * CalcHash(true), which traces running hashes, and then SetHash. Hashes gather until
 * CheckAndSendHashCodes uploads them, while the texts stay in memory for DumpAll.
 */
#include "fight/framework/simulator_helpers.h"

#include <filesystem>

#include "core/checked.h"
#include "core/file.h"
#include "core/text.h"
#include "fight/framework/service_container.h"
#include "fight/framework/services.h"
#include "fight/framework/state_fields.h"
#include "fight/framework/world_system.h"

namespace tavro {

int32_t BaseSimulatorHelper::Tick() const { return World.Tick; }

std::vector<IService*> BaseSimulatorHelper::ServicesAndSystemsOf(const WorldSystem& world) const {
    std::vector<IService*> parts = ServiceContainer.GetAllServices();
    parts.insert(parts.end(), world.GetAllSystem().begin(), world.GetAllSystem().end());
    return parts;
}

int32_t HashHelper::CalcHash(bool isNeedTrace) const {
    auto& simulator = ServiceContainer.GetService<ISimulatorService>();
    int32_t idx = 0;
    int32_t hash = 0;
    for (const IService* part : ServicesAndSystemsOf(*simulator.World)) {
        const int32_t term = part->GetHash(idx);
        // The index runs on across parts: if a part's GetHash moves it from 0 to 3, the part's own
        // term takes prime 3 and the next part starts at 4. One more hashed field therefore shifts
        // every later weight.
        hash += WeighTerm(term, idx);
        if (isNeedTrace) simulator.Trace(Format("svc {0} hashCode{1}", part->ClassName(), hash), true, false);
    }
    return hash;
}

void HashHelper::SetHash(int32_t tick, int32_t hash) {
    // Without this check a negative difference would become a huge position.
    if (tick < m_FirstHashTick) return;
    const auto position = static_cast<size_t>(tick - m_FirstHashTick);
    // Skipped ticks are filled with 0: with a first tick of 40, tick 43 goes to position 3 and the
    // list grows to 4.
    if (position >= m_AllHashCodes.size()) m_AllHashCodes.resize(position + 1);
    m_AllHashCodes[position] = hash;
}

void HashHelper::CheckAndSendHashCodes() {
    if (m_AllHashCodes.empty()) return;
    m_NetworkService.SendHashCodes(m_FirstHashTick, m_AllHashCodes, 0, Count(m_AllHashCodes));
    m_FirstHashTick += Count(m_AllHashCodes);
    m_AllHashCodes.clear();
}

std::string BaseSimulatorHelper::DumpState() const {
    constexpr std::string_view rule = "--------------------";
    std::string text = Format("Tick : {0}{1}\n", Tick(), rule);
    for (const IService* part : ServicesAndSystemsOf(World)) {
        text += Format("{0} {1}\n", QualifiedName(part->ClassName()), rule);
        part->DumpStr(text, "\t");
    }
    return text;
}

void DumpHelper::DumpFrame() {
    if (!m_Enable) return;
    // A tick dumped again replaces its old text. Map entries do not move, so the pointer survives
    // later insertions.
    m_CurText = &m_Tick2RawFrameData.insert_or_assign(Tick(), DumpState()).first->second;
}

void DumpHelper::Trace(std::string_view msg, bool isNewLine) {
    if (!m_CurText) return;
    *m_CurText += msg;
    if (isNewLine) *m_CurText += '\n';
}

void DumpHelper::DumpAll(const std::string& folder) const {
    if (!m_Enable) return;

    std::string all;
    for (const auto& [tick, text] : m_Tick2RawFrameData) {
        if (tick >= 0 && tick <= Tick()) all.append(text).push_back('\n');
    }

    const int32_t localPlayerId = ServiceContainer.GetService<ISimulatorService>().LocalPlayerId;
    WriteFile(std::filesystem::path(folder) / Format("All_{0}.txt", localPlayerId), all);
}

}  // namespace tavro
