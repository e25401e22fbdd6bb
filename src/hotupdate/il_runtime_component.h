#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/framework/app_component.h"
#include "platform/script/script_value.h"

namespace tavro {

class ScriptAssembly;
class ScriptDomain;

/// Loads the hot-update script and drives its entry object: one start, an update in each frame, one shutdown.
///
/// An error that the script raises in one of the three passes on to the caller.
class ILRuntimeComponent : public AppComponent {
public:
    static constexpr std::string_view TYPE_FULL_NAME = "TavroClient.Game.GameBridge";
    static constexpr const char* IS_REFLECTION = "Develop.IsReflection";

    ILRuntimeComponent();
    ~ILRuntimeComponent() override;

    /// The developer's switch for reflection mode. It holds a day of the year, so it has to be armed every day.
    static bool CheckReflection();

    /// Fetches the script and starts it. After a failure there is an error in the log, and nothing else happens.
    void LoadGameDLL();

    /// The script's classes, in the order of their names.
    std::vector<ScriptValue> GetGameTypes() const;

    void LoadGameConfig(const std::function<void()>& callback) const;
    void InvokeGameConfigInit() const {}

    /// A function of the entry class, or nil. Reflection mode does not compare the count.
    ScriptValue FindOperation(std::string_view name, int parameterCount) const;

    /// Only on a developer's machine: the project folder, which reflection mode reads the script from.
    std::optional<std::filesystem::path> EditorFolder;

    bool IsReflection = false;
    std::unique_ptr<ScriptDomain> AppDomain;
    ScriptValue ILRuntimeBridge;  ///< The entry class, in either mode. Nil until the script starts.

private:
    void OnStart() override;
    void OnUpdate(const FrameTime& time) override;
    void OnDestroy() override;

    void LoadFromEditorFolder();
    void LoadFromResources();
    bool LoadAssembly(std::string_view source);
    void GameStart();
    bool CreateEntryObject();
    ScriptValue Resolve(const ScriptValue& owner, std::string_view name, int parameterCount) const;
    void CloseDomain();

    std::unique_ptr<ScriptAssembly> m_Assembly;
    ScriptValue m_GameBridgeInstance;
    ScriptValue m_Start;
    ScriptValue m_Update;
    ScriptValue m_Shutdown;
};

}  // namespace tavro
