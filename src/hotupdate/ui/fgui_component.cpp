/*
 * Sets the UI's loader factory at the start and removes it at the end, along with the packages.
 * Requests for tips, dialogs, bubbles, heroes, guides and videos go straight to the game bridge,
 * which has to exist by then.
 */
#include "hotupdate/ui/fgui_component.h"

#include "app/game_entry.h"
#include "app/screen/ui_background.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/ui/custom_gloader.h"
#include "platform/ui/text/html_parser.h"
#include "platform/ui/ui.h"

namespace tavro {

FGUIComponent::FGUIComponent() : Background(std::make_shared<UIBackground>()) {}

// The UI's destroy hooks stay as they are: a picture, a sound or a skeleton is unloaded once the UI has let go of it.
void FGUIComponent::OnStart() {
    Ui::Current().Hooks.MakeLoader = [] { return std::make_shared<CustomGLoader>(); };
}

// The factory goes first, so removing the packages cannot make another CustomGLoader through it.
void FGUIComponent::OnDestroy() {
    Ui::Current().Hooks.MakeLoader = nullptr;
    Ui::Current().Packages.RemoveAll();
}

void FGUIComponent::ShowFloatTip(std::string_view text) { GameEntry::GameBridge->ShowFloatTip(text); }

void FGUIComponent::ShowDialog(int32_t id, std::function<void()> callback) {
    GameEntry::GameBridge->ShowDialog(id, std::move(callback));
}

void FGUIComponent::PlayBubble(int32_t id) { GameEntry::GameBridge->PlayBubble(id); }

void FGUIComponent::PlayHeroShow(int32_t assistId) { GameEntry::GameBridge->PlayHeroShow(assistId); }

void FGUIComponent::EnterFightGuide(int32_t guideId) { GameEntry::GameBridge->EnterFightGuide(guideId); }

void FGUIComponent::PlayVideo(int32_t id, std::function<void()> callback) {
    GameEntry::GameBridge->PlayFullScreenVideo(id, std::move(callback));
}

// The markup is turned into HTML and parsed again before its text is taken, so the tag handlers of
// the UI's own parser take part.
std::string FGUIComponent::ParseUBBToText(std::string_view text) {
    return PlainText(ParseHtml(Ui::Current().Ubb.Parse(text)));
}

}  // namespace tavro
