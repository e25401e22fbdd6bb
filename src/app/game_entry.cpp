/*
 * Sets the static pointers through which the parts of the client reach each other when this
 * component starts, and makes them null again when it ends. `Bindings` does both, since each
 * `Bind` also records how to clear its pointer. The built-in components come first, then the
 * game's own, and only then is the resource manager initialised. The stopwatch works on a clock
 * that wraps, so its readings mean something only as differences.
 */
#include "app/game_entry.h"

#include <functional>
#include <utility>
#include <vector>

#include "app/audio/audio_component.h"
#include "app/screen/adaptation_component.h"
#include "app/screen/camera_component.h"
#include "app/sdk/app_lovin_component.h"
#include "app/sdk/sdk_component.h"
#include "app/server/download_handler.h"
#include "app/server/error_report_component.h"
#include "app/server/server_data_component.h"
#include "app/server/web_request_handler.h"
#include "app/startup/builtin_data_component.h"
#include "hotupdate/config/game_config_component.h"
#include "hotupdate/config/language_component.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/il_runtime_component.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/engine/engine.h"
#include "platform/framework/base_component.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/framework/framework.h"
#include "platform/framework/network/channel_manager.h"
#include "platform/framework/object_pool.h"
#include "platform/framework/procedure_machine.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/framework/setting_store.h"
#include "presentation/fight_component.h"
#include "presentation/video_component.h"

namespace tavro {
namespace {

// `NowTime` wraps at this value and `Between` adds it back, so both must use the same one.
constexpr int64_t ClockPeriodMs = 1'000'000;

}  // namespace

int64_t GameEntry::TimeLog::NowTime() {
    using namespace std::chrono;
    // A clock at 1,234,567,890 ms reads as 567,890.
    return floor<milliseconds>(Engine::Current().LocalNow()).time_since_epoch().count() % ClockPeriodMs;
}

int64_t GameEntry::TimeLog::Between(int64_t from, int64_t to) {
    // A smaller `to` means one wrap: from 999,900 to 150 is -999,750 + 1,000,000 = 250 ms. Whole
    // periods are lost, so a span of 1,000,250 ms also gives 250.
    return to >= from ? to - from : to - from + ClockPeriodMs;
}

int64_t GameEntry::TimeLog::GetDuration() {
    const int64_t now = NowTime();
    // One reading serves as the end of this span and the start of the next, so no time falls
    // between them.
    return Between(std::exchange(DurationStartTime, now), now);
}

/// Sets the static pointers, and clears each again as it goes.
class GameEntry::Bindings {
public:
    ~Bindings() {
        for (const auto& clear : m_Clearers) clear();
    }

    // The pointer's type selects the component to look up. The two handlers are no components of
    // the framework, so they are passed explicitly.
    template <class T>
    void Bind(T*& property, T* value = Framework::Current()->Find<T>()) {
        property = value;
        // Holds a reference to the pointer itself, which must outlive this object. The static
        // members do.
        m_Clearers.push_back([&property] { property = nullptr; });
    }

private:
    std::vector<std::function<void()>> m_Clearers;
};

// Constructor and destructor are defined here because the header only declares the types held by
// the `unique_ptr` members, and deleting them needs the full definitions.
GameEntry::GameEntry() = default;

GameEntry::~GameEntry() = default;

void GameEntry::OnStart() {
    TimeLog::UpdateAppStartTime();
    m_Bindings = std::make_unique<Bindings>();
    InitBuiltinComponents();
    InitCustomComponents();
    // Comes last, when the pointers are bound. It is called without a null test, so a run needs a
    // resource manager.
    Resource->InitManager();
}

void GameEntry::OnDestroy() {
    // The handlers go while the component pointers are still bound, and the bindings are cleared
    // last.
    m_Download.reset();
    m_WebRequest.reset();
    m_Bindings.reset();
}

void GameEntry::InitBuiltinComponents() {
    m_Bindings->Bind(Base);
    m_Bindings->Bind(Debugger);
    m_Bindings->Bind(Entity);
    m_Bindings->Bind(Event);
    m_Bindings->Bind(Network);
    m_Bindings->Bind(ObjectPool);
    m_Bindings->Bind(Procedure);
    m_Bindings->Bind(Resource);
    m_Bindings->Bind(Setting);

    const Framework& framework = *Framework::Current();
    // Both handlers take `*Event`, so it must be bound above before they are made.
    m_Download = std::make_unique<DownloadHandler>(framework.Get<Downloader>(), *Event);
    m_WebRequest = std::make_unique<WebRequestHandler>(framework.Get<WebClient>(), *Event);
    m_Bindings->Bind(Download, m_Download.get());
    m_Bindings->Bind(WebRequest, m_WebRequest.get());
}

void GameEntry::InitCustomComponents() {
    m_Bindings->Bind(BuiltinData);
    m_Bindings->Bind(Adaptation);
    m_Bindings->Bind(ILRuntime);
    m_Bindings->Bind(GameBridge);
    m_Bindings->Bind(GameConfig);
    m_Bindings->Bind(ServerData);
    m_Bindings->Bind(Camera);
    m_Bindings->Bind(FGUI);
    m_Bindings->Bind(Video);
    m_Bindings->Bind(Audio);
    m_Bindings->Bind(ErrorReport);
    m_Bindings->Bind(Sdk);
    m_Bindings->Bind(Language);
    m_Bindings->Bind(Fight);
    m_Bindings->Bind(AppLovin);
}

}  // namespace tavro
