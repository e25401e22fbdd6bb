/*
 * Reads the local launch settings, copies them into the SDK, server and built-in data components,
 * and then starts the channel. The read is put off through a UI timer, and its success and failure
 * paths each end in one call to `Init`, so the settings are in place before the channel sees them.
 * A separate helper passes the end of a touch to the widgets under it.
 */
#include "app/sdk/sdk_bridge.h"

#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "app/server/server_data_component.h"
#include "app/startup/builtin_data_component.h"
#include "core/file.h"
#include "core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_limits.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

// A blank setting keeps the value that is already there.
void Override(std::string& setting, const std::string& value) {
    if (!Trim(value).empty()) setting = value;
}

void Apply(const SdkLocalConfig& config) {
    SdkComponent& sdk = *GameEntry::Sdk;
    Override(sdk.GameVersion, config.Version);
    Override(sdk.AppSdk, config.Sdk);
    Override(GameEntry::BuiltinData->ServerUrl, config.Url);
    Override(sdk.AppCdn, config.Cdn);
    Override(sdk.LocalChannel, config.Channel);
    // Unlike the texts around them, the numbers are always copied, and just the value 1 turns a
    // flag on.
    sdk.LocalSdkDebug = config.SdkDebug == 1;
    sdk.LocalHotVer = config.HotVer;
    sdk.LocalLogin = config.Login == 1;
    GameEntry::ServerData->LocalInspectEnv = config.CheckEnv;
    Override(sdk.AppStore, config.Store);
}

void InitWithDefaults(const Error& error) {
    Log::Info("InitLocalConfig 读取配置失败:  {0}", error.what());
    GameEntry::Sdk->Init();
}

void ReadLocalConfig() {
    std::string text;
    try {
        text = ReadFile(Engine::Current().StreamingAssetsFolder() / "gameinfo.json", MostDataFileBytes);
    } catch (const IoError& error) {
        // Returns here because `InitWithDefaults` has already started the channel; going on would
        // start it twice.
        return InitWithDefaults(error);
    }
    SdkBridge::SetLocalConfig(text);
}

/// Edges included.
bool IsWithin(const Rect& area, Vector2 point) {
    return point.x >= area.X && point.x <= area.Max().x && point.y >= area.Y && point.y <= area.Max().y;
}

}  // namespace

void SdkBridge::InitLocalConfig() {
    // Set before the file is read, so that a "Sdk" setting in it can replace this default.
    GameEntry::Sdk->AppSdk = "apkarvel";
    LoadLocalConfig();
}

void SdkBridge::LoadLocalConfig() { Ui::Current().Timers.CallLater(ReadLocalConfig); }

void SdkBridge::SetLocalConfig(const std::string& localConfig) {
    try {
        // Blank text skips the settings but still starts the channel below. The text is parsed in
        // full before `Apply` runs, so text that does not parse changes no setting.
        if (!Trim(localConfig).empty()) Apply(FromJson<SdkLocalConfig>(localConfig));
    } catch (const DataError& error) {
        return InitWithDefaults(error);
    }
    GameEntry::Sdk->Init();
    Log::Info("InitLocalConfig 读取配置成功: {0}", localConfig);
}

void SdkBridge::CheckTouchObjectEnd(TouchEndCallbacks& events, float touchX, float touchY) {
    // A copy, since a callback may add or remove entries.
    for (const auto& [widget, callback] : TouchEndCallbacks(events)) {
        if (!widget || widget->IsDisposed()) {
            // Removed from the caller's map, not from the copy being walked, so the loop is not
            // disturbed.
            events.Remove(widget);
            continue;
        }
        const bool isTouched =
            widget->Visible && widget->Touchable && IsWithin(widget->ScreenBounds(), {touchX, touchY});
        // Looks in the live map again, because an earlier callback in this loop may have removed
        // this widget's entry.
        if (isTouched && callback && events.Contains(widget)) callback();
    }
}

}  // namespace tavro
