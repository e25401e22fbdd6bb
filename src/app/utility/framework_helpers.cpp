/*
 * Connects the framework's log, version and JSON slots to the application. The version queries
 * read the components held by GameEntry at the moment of the call and have an answer even while a
 * component is absent.
 */
#include "app/utility/framework_helpers.h"

#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "platform/engine/engine.h"
#include "platform/framework/resources/resource_manager.h"

namespace tavro {

void TavroClientLogHelper::Log(LogLevel level, std::string_view message) {
    switch (level) {
        // Debug text is wrapped in a colour tag, so the log receives the markup as part of the
        // line.
        case LogLevel::Debug: return m_Base.WriteToOuterLog(level, Format("<color=#333333>{0}</color>", message));
        case LogLevel::Fatal: throw Error(message);
        default: return m_Base.WriteToOuterLog(level, message);
    }
}

std::string TavroClientVersionHelper::GameVersion() const {
    // An empty version counts as none and falls through to the engine's setting.
    if (GameEntry::Sdk && !GameEntry::Sdk->GameVersion.empty()) return GameEntry::Sdk->GameVersion;
    return Engine::Current().Settings.ApplicationVersion;
}

int32_t TavroClientVersionHelper::InternalGameVersion() const {
    return GameEntry::Resource ? GameEntry::Resource->InternalResourceVersion() : 0;
}

std::shared_ptr<void> LitJsonHelper::ToObject(const Type& /*objectType*/, std::string_view /*json*/) const {
    throw InvalidOperationError("ToObject(Type objectType, string json)");
}

}  // namespace tavro
