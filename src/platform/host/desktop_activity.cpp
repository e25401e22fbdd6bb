/*
 * Answers requests by name from a table. `Call` notes the request, finds its callback and raises
 * `MessageReceived` through `m_Later`, while `Ask` notes it too but replies at once from `Facts`.
 * A method with no entry in `Answers` is noted and gets no reply.
 */
#include "platform/host/desktop_activity.h"

namespace tavro {
namespace {

constexpr const char* ChannelFacts = R"({"packageName":"tavro","channelId":"desktop","channelName":"Desktop",)"
                                     R"("subChannelId":"","cpChannelId":"","isIntra":false,"isLocalLogin":false})";
constexpr const char* LocalAccount = R"({"authCode":"","account":"player","openId":"player"})";
constexpr const char* AdvertWatched = R"({"callbackType":0,"callbackCode":0})";

}  // namespace

DesktopActivity::DesktopActivity(Scheduler& scheduler)
    : Answers{
          {"unityInit", {"OnSdkInitSuccess", ChannelFacts}},
          {"unityLogin", {"OnSdkLoginSuccess", LocalAccount}},
          {"unityLogout", {"OnSdkLogoutSuccess", ""}},
          {"unityPay", {"OnSdkPayCancel", "{}"}},
          {"unityShare", {"OnSdkShareSuccess", std::nullopt}},
          {"unityShowAd", {"OnSdkShowAdCallback", AdvertWatched}},
      },
      m_Later(scheduler) {}

void DesktopActivity::Call(const std::string& method, std::optional<std::string> argument) {
    Calls.push_back({method, argument});
    const auto answer = Answers.find(method);
    if (answer == Answers.end()) return;

    // Settled now, so changing `Answers` later does not alter a reply already waiting.
    // "unityShare" has no text of its own and echoes its argument, or "" without one, whereas
    // "unityLogout" has a fixed "".
    const std::string text = answer->second.Text.value_or(argument.value_or(""));
    m_Later.Call([this, callback = answer->second.Callback, text] { MessageReceived.Raise(callback, text); });
}

bool DesktopActivity::Ask(const std::string& method) {
    Calls.push_back({method, std::nullopt});
    const auto fact = Facts.find(method);
    return fact != Facts.end() && fact->second;
}

}  // namespace tavro
