#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/app_component.h"

namespace tavro {

class AdaptationComponent;
class AppLovinComponent;
class AudioComponent;
class BaseComponent;
class BuiltinDataComponent;
class CameraComponent;
class ChannelManager;
class DebugWindow;
class DownloadHandler;
class EntityManager;
class ErrorReportComponent;
class EventBus;
class FGUIComponent;
class FightComponent;
class GameBridgeComponent;
class GameConfigComponent;
class ILRuntimeComponent;
class LanguageComponent;
class ObjectPools;
class ProcedureMachine;
class ResourceManager;
class SdkComponent;
class ServerDataComponent;
class SettingStore;
class VideoComponent;
class WebRequestHandler;

/// Where every part of the application finds the others.
///
/// The pointers are bound once all components have woken and before the others start, and cleared after the others
/// have been told of the end. One is null when the run lacks that component.
class GameEntry : public AppComponent {
public:
    /// The stopwatch of the start-up steps. Its stamps are readings of `NowTime`, and outlive a restart.
    class TimeLog {
    public:
        /// The wall clock in milliseconds, wrapping every 1,000 seconds.
        static int64_t NowTime();
        /// The milliseconds from one reading to a later one, across a wrap too.
        static int64_t Between(int64_t from, int64_t to);

        static void UpdateAppStartTime() { AppStartTime = NowTime(); }
        static void UpdateComInitTime() { ComInitTime = NowTime(); }
        static void StartDuration() { DurationStartTime = NowTime(); }
        /// The milliseconds since the mark, which it moves to now.
        static int64_t GetDuration();

        static inline int64_t AppStartTime = 0;
        static inline int64_t ComInitTime = 0;
        static inline int64_t DurationStartTime = 0;
    };

    GameEntry();
    ~GameEntry() override;

    static inline BaseComponent* Base = nullptr;
    static inline DebugWindow* Debugger = nullptr;
    static inline EntityManager* Entity = nullptr;
    static inline EventBus* Event = nullptr;
    static inline ChannelManager* Network = nullptr;
    static inline ObjectPools* ObjectPool = nullptr;
    static inline ProcedureMachine* Procedure = nullptr;
    static inline ResourceManager* Resource = nullptr;
    static inline SettingStore* Setting = nullptr;
    static inline DownloadHandler* Download = nullptr;
    static inline WebRequestHandler* WebRequest = nullptr;

    static inline BuiltinDataComponent* BuiltinData = nullptr;
    static inline AdaptationComponent* Adaptation = nullptr;
    static inline ILRuntimeComponent* ILRuntime = nullptr;
    static inline GameBridgeComponent* GameBridge = nullptr;
    static inline GameConfigComponent* GameConfig = nullptr;
    static inline ServerDataComponent* ServerData = nullptr;
    static inline CameraComponent* Camera = nullptr;
    static inline FGUIComponent* FGUI = nullptr;
    static inline VideoComponent* Video = nullptr;
    static inline AudioComponent* Audio = nullptr;
    static inline ErrorReportComponent* ErrorReport = nullptr;
    static inline SdkComponent* Sdk = nullptr;
    static inline LanguageComponent* Language = nullptr;
    static inline FightComponent* Fight = nullptr;
    static inline AppLovinComponent* AppLovin = nullptr;

private:
    class Bindings;

    void OnStart() override;
    void OnDestroy() override;
    void InitBuiltinComponents();
    void InitCustomComponents();

    std::unique_ptr<Bindings> m_Bindings;
    std::unique_ptr<DownloadHandler> m_Download;
    std::unique_ptr<WebRequestHandler> m_WebRequest;
};

}  // namespace tavro
