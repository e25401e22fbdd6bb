/*
 * Ties the widget tree to the engine's frame: the input phase refits the root to the screen and
 * routes pointers, the tweens phase steps the tweens, and the overlay signal draws the tree. One
 * instance may exist at a time; widgets reach it through `Current`, and sounds share one speaker
 * node that is made on first use.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "core/error.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/node.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/widgets/rounded_boxes.h"
#include "platform/ui/world_panel.h"

namespace tavro {
namespace {

Ui* currentUi = nullptr;

}  // namespace

Ui::Ui(Engine& engine)
    : Packages(engine, Hooks),
      Timers(engine.Scheduler, engine.Time),
      m_Engine(engine),
      m_Root(std::make_shared<WidgetGroup>()),
      m_Pointers(std::make_unique<PointerRouter>(*m_Root)),
      m_Boxes(std::make_unique<RoundedBoxes>()) {
    if (currentUi) throw InvalidOperationError("there is a UI already");
    engine.BehaviourTypes.Register<WorldPanel>("UiPanel");
    m_Root->Name = "Root";
    FitRootToScreen();

    // The refit goes first, so that pointers are routed through the scale of the present screen
    // size.
    m_FrameHooks.push_back(engine.On(FramePhase::Input, [this] {
        FitRootToScreen();
        m_Pointers->Route(m_Engine.Input);
    }));
    m_FrameHooks.push_back(engine.On(FramePhase::Tweens, [this] { Tweens.Step(m_Engine.Time); }));
    m_FrameHooks.push_back(engine.DrawOverlay.Connect([this](DrawList& list) { m_Root->Draw({list, {}, {}}); }));
    // Set last, so that a constructor that throws leaves no pointer to a dead object.
    currentUi = this;
}

Ui::~Ui() {
    // What the hooks belong to may be gone by now, and assets unload by themselves as they are let go.
    Hooks.TextureDestroyed.Clear();
    Hooks.SoundDestroyed = nullptr;
    Hooks.SkeletonDestroyed = nullptr;

    // The tree is disposed of while `currentUi` is still set, since widgets look the UI up through
    // it.
    m_Root->Dispose();
    Tweens.Clear();
    if (m_Speaker) m_Speaker->Owner().Destroy();
    currentUi = nullptr;
}

Ui& Ui::Current() {
    if (!currentUi) throw InvalidOperationError("there is no UI");
    return *currentUi;
}

Ui* Ui::CurrentOrNull() { return currentUi; }

void Ui::SetDesignSize(Vector2 size) {
    // Put as a negation so that NaN is refused too.
    if (!(size.x > 0 && size.y > 0)) throw ArgumentError("the design size cannot be {0} x {1}", size.x, size.y);
    m_DesignSize = size;
    FitRootToScreen();
}

void Ui::PlaySound(std::string_view url) {
    std::shared_ptr<AudioClip> clip = Packages.FindSound(url);
    if (!clip) return;
    if (!m_Speaker) m_Speaker = m_Engine.Root().AddChild("UI Speaker").Add<AudioSource>();
    m_Speaker->PlayOneShot(std::move(clip), SoundVolume);
}

void Ui::FitRootToScreen() {
    const Vector2 screen = m_Engine.Screen.Size();
    // The smaller ratio makes both design sides fit: 1080 x 1920 on a 540 x 1200 screen gives
    // min(0.5, 0.625) = 0.5 and a root of 1080 x 2400.
    const float scale = std::min(screen.x / m_DesignSize.x, screen.y / m_DesignSize.y);
    // A screen without an area would lead to a division by zero below; the root keeps its last
    // fit.
    if (scale <= 0) return;
    m_Root->Scale = {scale, scale};
    m_Root->SetSize(screen / scale);
}

}  // namespace tavro
