/*
 * Answers from the engine, the setting store and the widgets, with no use of the handler, so these
 * methods work before Init. The device id, frame rate and quality are read from or written to the
 * store, which carries them to the next start. The services of other platforms do no work: they
 * call one of the given callbacks before returning, so callers must be ready for an answer inside
 * their own call.
 */
#include <algorithm>
#include <limits>

#include "app/constant.h"
#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "core/date_time.h"
#include "core/integer.h"
#include "platform/engine/backend.h"
#include "platform/engine/engine.h"
#include "platform/framework/setting_store.h"
#include "platform/ui/widget.h"

// What the facade answers by itself, without the channel.

namespace tavro {
namespace {

constexpr int32_t DefaultGameFrame = 45;
constexpr const char* NotOnThisPlatform = "err_platform";

/// From the local time, counted in ticks of 100 ns since the zero date.
std::string MakeDeviceId() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // Seconds from the clock's epoch to the zero date; subtracting them moves the origin of the
    // count to the zero date.
    const std::chrono::seconds zeroDate(DateTime().Timestamp());
    const int64_t ticks = Ticks(Engine::Current().LocalNow().time_since_epoch() - zeroDate).count();

    // Drops the last three digits and keeps the next seven, which fit in 32 bits: 12,345,678,901
    // ticks give the seed 2,345,678.
    RandomSource random(static_cast<uint32_t>(ticks / 1000 % 10'000'000));
    // The exclusive-or folds the upper half of the count into the lower, so both halves shape the
    // 32 bits that are kept.
    return Format("c{0}-{1}", Low32(ticks ^ (ticks >> 32)), random.Range(0, std::numeric_limits<int32_t>::max()));
}

// Calling an empty std::function throws, so optional callbacks go through this test.
void Answer(const SdkComponent::Action& callback) {
    if (callback) callback();
}

}  // namespace

// A stored id wins over the engine's, so the id holds even if the engine later reports another. A
// made-up id depends on the time and must be stored to stay the same.
std::string SdkComponent::GetDeviceId() {
    std::string id = GameEntry::Setting->GetString(Constant::Setting::DeviceId);
    if (!Trim(id).empty()) return id;

    id = Engine::Current().Device.UniqueId;
    if (Trim(id).empty()) id = MakeDeviceId();
    GameEntry::Setting->SetString(Constant::Setting::DeviceId, id);
    return id;
}

void SdkComponent::InitGameFrame() {
    SetGameFrame(GameEntry::Setting->GetInt(Constant::Setting::GameFrame, DefaultGameFrame));
}

// Tells only the engine; the stored rate that InitGameFrame reads is left as it is.
void SdkComponent::SetGameFrame(int32_t frame) { Engine::Current().TargetFrameRate = frame; }

void SdkComponent::SetGameQuality(int32_t quality) {
    if (quality == QualityLevel) return;
    // A request for 7 is kept and stored as 3.
    QualityLevel = std::clamp(quality, 1, 3);
    GameEntry::Setting->SetInt(Constant::Setting::QualityLevel, QualityLevel);
    GameEntry::Setting->Save();
    // The engine counts its levels from 0, so 1 to 3 become 0 to 2.
    Engine::Current().QualityLevel = QualityLevel - 1;
}

void SdkComponent::SetTouchEndCallback(Widget& widget, Action callback) {
    // Clearing first keeps callbacks from piling up when this is called again. It also removes
    // listeners that other code connected to either signal.
    ClearTouchEndCallback(widget);
    widget.TouchEnded.Connect([callback = std::move(callback)](PointerEvent&) { Answer(callback); }).Detach();
}

void SdkComponent::ClearTouchEndCallback(Widget& widget) {
    widget.TouchBegan.Clear();
    widget.TouchEnded.Clear();
}

// `success` runs as soon as the backend call returns; `fail` is never called.
void SdkComponent::CopyToClipboard(const std::string& text, const Action& success, const Action& /*fail*/) {
    Engine::Current().Backend.CopyToClipboard(text);
    Answer(success);
}

void SdkComponent::CopyToClipboardAndPrivacy(const std::string& text, const Action& success, const Action& fail) {
    CopyToClipboard(text, success, fail);
}

void SdkComponent::RequestGetUserInfo(const Action& success, const Action&) { Answer(success); }

void SdkComponent::RequestPrivacySetting(const std::string&, const Action& success, const Action&) { Answer(success); }

void SdkComponent::RequestPrivacySettingNoContent(const std::string&, const Action& success, const Action&) {
    Answer(success);
}

void SdkComponent::GetPrivacySetting(const Action& success, const Action&) { Answer(success); }

void SdkComponent::OpenPrivacyContract(const Action& success, const Action&) { Answer(success); }

// Unlike its neighbours, this one answers with `fail`, and `success` is never called.
void SdkComponent::RequestGetSetting(const std::string&, const Action&, const Action& fail) { Answer(fail); }

void SdkComponent::RequestOpenSetting(const Action& complete) { Answer(complete); }

void SdkComponent::RequestGetGameClubData(const Action& complete) { Answer(complete); }

void SdkComponent::SubscribeMessage(const std::vector<std::string>&, const TextCallback&, const TextCallback& failure) {
    if (failure) failure(NotOnThisPlatform);
}

void SdkComponent::FeedSubscribeMessage(const std::string&, int32_t, const std::vector<std::string>&,
                                        const TextCallback&, const TextCallback& failure) {
    if (failure) failure(NotOnThisPlatform);
}

}  // namespace tavro
