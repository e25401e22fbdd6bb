#pragma once

#include <memory>
#include <string>

namespace tavro {

class PictureLoader;
class ProgressBar;
class Widget;
class WidgetGroup;

/// The background of the loading and login screens, behind every other widget. It is made when first shown.
class UIBackground {
public:
    void ShowBackground();
    void HideBackground();
    bool IsBackgroundShow() const;

    // From 0 to 100. These do nothing before the background has been shown.
    void SetProgress(float value);
    void TweenProgress(float value, float time);
    void HideProgress();

    void HideTitle();

    /// Chooses the login picture, or none with an empty name. It takes the title's place.
    void SetLoginHero(const std::string& name);
    /// Loads that picture, provided that resources can be loaded by now.
    void UpdateLoginHero();

    /// Frees the widgets. The choice of picture stays for the next showing.
    void Dispose();

private:
    void Create();

    std::shared_ptr<WidgetGroup> m_BackgroundLayer;
    std::shared_ptr<PictureLoader> m_LoginHeroLoader;
    std::shared_ptr<ProgressBar> m_ProgressBar;
    std::shared_ptr<Widget> m_TitleObj;
    std::string m_LoginHeroPath;
};

}  // namespace tavro
