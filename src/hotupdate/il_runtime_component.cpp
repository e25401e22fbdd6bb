#include "hotupdate/il_runtime_component.h"

#include "app/game_entry.h"
#include "app/screen/ui_background.h"
#include "app/sdk/sdk_component.h"
#include "app/utility/asset_utility.h"
#include "core/file.h"
#include "core/log.h"
#include "hotupdate/bindings/bindings.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/script_assembly.h"
#include "hotupdate/tables/deserialize_easy.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_limits.h"
#include "platform/framework/resources/resource_manager.h"
#include "presentation/fight_component.h"

namespace tavro {
namespace {

constexpr int32_t ScriptLoadedStep = 6;
constexpr int32_t ScriptStartedStep = 7;
constexpr float ProgressOnceStarted = 60;
constexpr float ProgressSeconds = 1;

constexpr int Self = 1;  ///< What a method's `self` adds to its parameter count.

void LogLoadFailure(std::string_view message) { Log::Error("dll加载失败 error message '{0}'.", message); }

bool IsRealFightSimulating() {
    return GameEntry::Fight && GameEntry::Fight->IsInRealFight() && GameEntry::Fight->IsSimulating();
}

}  // namespace

ILRuntimeComponent::ILRuntimeComponent() = default;

ILRuntimeComponent::~ILRuntimeComponent() { CloseDomain(); }

bool ILRuntimeComponent::CheckReflection() {
    const Engine& engine = Engine::Current();
    return engine.Preferences.GetInt(IS_REFLECTION) == engine.LocalDayOfYear();
}

void ILRuntimeComponent::OnStart() { IsReflection = EditorFolder && CheckReflection(); }

void ILRuntimeComponent::OnUpdate(const FrameTime& time) {
    if (!IsRealFightSimulating()) m_Update.Call(m_GameBridgeInstance, time.Delta, time.UnscaledDelta);
}

void ILRuntimeComponent::OnDestroy() {
    try {
        m_Shutdown.Call(m_GameBridgeInstance);
    } catch (...) {
        CloseDomain();
        throw;
    }
    CloseDomain();
}

void ILRuntimeComponent::CloseDomain() {
    DeserializeEasy::SetHotAssembly(nullptr);
    m_Assembly.reset();
    AppDomain.reset();
}

void ILRuntimeComponent::LoadGameDLL() {
    CloseDomain();
    AppDomain = std::make_unique<ScriptDomain>();
    GameEntry::TimeLog::StartDuration();
    IsReflection ? LoadFromEditorFolder() : LoadFromResources();
}

void ILRuntimeComponent::LoadFromEditorFolder() {
    Log::Info("本次运行是反射执行！");
    if (LoadAssembly(ReadFile(EditorFolder.value() / AssetUtility::GetGameDLLEditorAsset(false), MostResourceBytes)))
        GameStart();
}

// The resource manager hands out a downloaded file only when it is the one that the signed version list names.
void ILRuntimeComponent::LoadFromResources() {
    Log::Info("本次运行是解释执行！");
    const auto onSuccess = [this](const std::string& source) {
        Log::Info("dll加载完毕");
        GameEntry::GameBridge->TrackNewGuideEvent("load_gamedll_success");
        if (LoadAssembly(source)) GameStart();
    };
    const auto onFailure = [](const LoadFailure& failure) { LogLoadFailure(failure.ErrorMessage); };
    GameEntry::Resource->LoadBinary(AssetUtility::GetGameDLLByteAsset(), onSuccess, onFailure);
}

bool ILRuntimeComponent::LoadAssembly(std::string_view source) {
    try {
        const ScriptValue chunk = AppDomain->Compile(source, "Game");
        ILRuntimeHelper::InitILRuntime(*AppDomain);
        m_Assembly = std::make_unique<ScriptAssembly>(*AppDomain, chunk.Call<ScriptValue>());
    } catch (const ScriptError& error) {
        LogLoadFailure(error.what());
        return false;
    }
    DeserializeEasy::SetHotAssembly(m_Assembly.get());
    return true;
}

void ILRuntimeComponent::GameStart() {
    GameEntry::Sdk->UpdateStepTime(ScriptLoadedStep, "下载热工程", GameEntry::TimeLog::GetDuration());
    if (!CreateEntryObject()) return;

    m_Start.Call(m_GameBridgeInstance);
    GameEntry::FGUI->Background->TweenProgress(ProgressOnceStarted, ProgressSeconds);
    GameEntry::Sdk->UpdateStepTime(ScriptStartedStep, "热工程启动", GameEntry::TimeLog::GetDuration());
}

bool ILRuntimeComponent::CreateEntryObject() {
    ILRuntimeBridge = m_Assembly->FindType(TYPE_FULL_NAME);
    if (!ILRuntimeBridge) {
        Log::Error("the hot-update script has no class {0}", TYPE_FULL_NAME);
        return false;
    }
    m_GameBridgeInstance = Instantiate(*AppDomain, ILRuntimeBridge);
    m_Start = Resolve(m_GameBridgeInstance, "Start", Self);
    if (!m_Start && !IsReflection) {
        Log::Error("the class {0} has no method Start()", TYPE_FULL_NAME);
        ILRuntimeBridge = {};
        return false;
    }
    m_Update = Resolve(m_GameBridgeInstance, "Update", Self + 2);
    m_Shutdown = Resolve(m_GameBridgeInstance, "Shutdown", Self);
    return true;
}

ScriptValue ILRuntimeComponent::FindOperation(std::string_view name, int parameterCount) const {
    return Resolve(ILRuntimeBridge, name, parameterCount);
}

ScriptValue ILRuntimeComponent::Resolve(const ScriptValue& owner, std::string_view name, int parameterCount) const {
    const ScriptValue function = owner.FindFunction(name, parameterCount);
    if (function || !IsReflection || !owner.FindFunction(name)) return function;

    // Reflection mode finds it by its name alone, and it is the call that fails.
    const ScriptValue makeFailure = AppDomain->Compile("local text = ... return function() error(text, 0) end", name);
    return makeFailure.Call<ScriptValue>(Format("{0} does not take {1} arguments", name, parameterCount));
}

std::vector<ScriptValue> ILRuntimeComponent::GetGameTypes() const {
    return m_Assembly ? m_Assembly->GetTypes() : std::vector<ScriptValue>();
}

void ILRuntimeComponent::LoadGameConfig(const std::function<void()>& callback) const {
    if (callback) callback();
}

}  // namespace tavro
