#pragma once

#include <functional>
#include <memory>

#include "platform/engine/scene/scene_ref.h"
#include "platform/engine/signal.h"
#include "platform/ui/packages/ui_packages.h"
#include "platform/ui/text/ubb_parser.h"
#include "platform/ui/timers.h"
#include "platform/ui/tweens.h"
#include "platform/ui/widget_group.h"

namespace tavro {

class AudioSource;
class Engine;
class PictureLoader;
class PointerRouter;
class RoundedBoxes;
class Skeleton;

/// Where an application ties the UI to its own way of loading and unloading assets.
struct UiHooks {
    /// Makes every picture loader of a package. Without it they are plain `PictureLoader`s.
    std::function<std::shared_ptr<PictureLoader>()> MakeLoader;

    /// A loader has let go of a picture from outside the packages.
    Signal<const std::shared_ptr<Texture>&> TextureDestroyed;

    /// The package that held this sound has been removed.
    std::function<void(const std::shared_ptr<AudioClip>&)> SoundDestroyed;

    /// A `SkeletonLoader` has let go of its skeleton, whose node is to be destroyed if the flag says so. Without a
    /// hook the loader destroys it.
    std::function<void(Skeleton&, bool needsDestroy)> SkeletonDestroyed;
};

/// The user interface of one run: the screen's tree of widgets, drawn over the cameras, and all that drives it.
///
/// Make it right after the engine and destroy it right before. Nothing of it is kept anywhere else.
class Ui {
public:
    explicit Ui(Engine& engine);
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;
    ~Ui();

    /// Raises an InvalidOperationError when there is none.
    static Ui& Current();
    static Ui* CurrentOrNull();

    /// Covers the screen. It is scaled so that the design size just fits, and so is at least that large.
    WidgetGroup& Root() { return *m_Root; }

    /// 1080 x 1920 at first.
    void SetDesignSize(Vector2 size);

    /// Plays a sound of a package, if there is one at that address.
    void PlaySound(std::string_view url);

    /// The cache that shapes are drawn from.
    RoundedBoxes& Boxes() { return *m_Boxes; }

    UiHooks Hooks;
    UiPackages Packages;
    tavro::Tweens Tweens;
    UiTimers Timers;
    UbbParser Ubb;  ///< Reads the text of rich text fields.
    float SoundVolume = 1;

private:
    void FitRootToScreen();

    Engine& m_Engine;
    Vector2 m_DesignSize{1080, 1920};
    std::shared_ptr<WidgetGroup> m_Root;
    std::unique_ptr<PointerRouter> m_Pointers;
    std::unique_ptr<RoundedBoxes> m_Boxes;
    SceneRef<AudioSource> m_Speaker;
    std::vector<Subscription> m_FrameHooks;
};

}  // namespace tavro
