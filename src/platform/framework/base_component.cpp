/*
 * Redirects the process's log to a helper for the length of a run, and puts the earlier sink back
 * at the end.
 */
#include "platform/framework/base_component.h"

#include <utility>

#include "core/checked.h"

namespace tavro {

void BaseComponent::SetLogHelper(std::shared_ptr<ILogHelper> helper) {
    Require(helper, "log helper");
    Log::Sink replaced =
        Log::SetSink([helper](LogLevel level, std::string_view message) { helper->Log(level, message); });
    // Only the first replaced sink is kept: with a second helper, the replaced one is the first
    // helper's.
    if (!m_OuterSink) m_OuterSink = std::move(replaced);
}

void BaseComponent::WriteToOuterLog(LogLevel level, std::string_view message) const {
    if (!m_OuterSink) return Log::Write(level, message);
    if (*m_OuterSink) (*m_OuterSink)(level, message);
}

void BaseComponent::OnDestroy() {
    if (m_OuterSink) Log::SetSink(*std::exchange(m_OuterSink, std::nullopt));
    VersionHelper.reset();
    JsonHelper.reset();
}

}  // namespace tavro
