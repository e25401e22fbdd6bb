/*
 * Lets scripts build and drive the user interface: packages, timers, tweens, widgets and their
 * events. Static calls go to the current Ui, which is looked up anew on each call. Widgets are
 * handed to scripts with shared ownership, so a script's handle keeps its widget in memory.
 * Children are added through checked functions that look at the depth of the tree before they
 * change it. Classes are bound from the base down, Widget first, then WidgetGroup, then the
 * concrete kinds.
 */
#include "core/checked.h"
#include "hotupdate/bindings/json_bindings.h"
#include "hotupdate/bindings/listener.h"
#include "hotupdate/ui/custom_gloader.h"
#include "platform/engine/scene/node.h"
#include "platform/ui/packages/widget_properties.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/progress_bar.h"
#include "platform/ui/widgets/scene_widget.h"
#include "platform/ui/widgets/shape_widget.h"
#include "platform/ui/widgets/text_field.h"

namespace tavro {
namespace {

using Action = std::function<void()>;
using Name = const std::string&;

// Asks for the current Ui at each use, so the lambdas below hold no reference to one that existed
// while binding.
Ui& TheUi() { return Ui::Current(); }

/// `options` may have Ease, Clock, Target and OnComplete.
template <class T>
Tweens::Id StartTween(T from, T to, float seconds, std::function<void(T)> onStep, const ScriptValue& options) {
    // Sets the duration alone; the other members keep the defaults of TweenOptions, and the lines
    // below fall back to those.
    TweenOptions tween{.Seconds = seconds};
    // An option that the script leaves out keeps its default. With options that hold just an Ease,
    // the Clock lookup yields an empty optional and value_or puts the old tween.Clock back.
    tween.Ease = options.Get<std::optional<TweenEase>>("Ease").value_or(tween.Ease);
    tween.Clock = options.Get<std::optional<TimeKind>>("Clock").value_or(tween.Clock);
    // The shared pointer is local to this call and the tween receives the bare address, so
    // starting a tween does not extend the widget's life. An empty pointer gives a tween with a
    // null Target.
    const auto target = options.Get<std::shared_ptr<Widget>>("Target");
    tween.Target = target.get();
    tween.OnComplete = options.Get<Action>("OnComplete");
    return TheUi().Tweens.To(from, to, std::move(tween), std::move(onStep));
}

void BindStage(ScriptDomain& domain) {
    // The return type of Root is spelled out because a lambda would otherwise deduce a plain
    // WidgetGroup and try to return a copy, not the root itself.
    domain.Bind<Ui>("Ui")
        .StaticProperty("Root", []() -> WidgetGroup& { return TheUi().Root(); })
        .Static("PlaySound", [](Name url) { TheUi().PlaySound(url); });

    // Add is registered twice and told apart by its arguments, with or without an asset name.
    // Create takes a package and an item, the same pair from which ItemUrl makes a URL.
    domain.Bind<UiPackages>("UiPackages")
        .Static("Add", [](Name name, Name json) { TheUi().Packages.Add(name, json); })
        .Static("Add", [](Name name, Name json, Name assetName) { TheUi().Packages.Add(name, json, assetName); })
        .Static("AddFromAsset", [](Name name, Name assetName) { TheUi().Packages.AddFromAsset(name, assetName); })
        .Static("Has", [](Name name) { return TheUi().Packages.Has(name); })
        .Static("Remove", [](Name name) { TheUi().Packages.Remove(name); })
        .Static("ItemUrl", [](Name package, Name item) { return TheUi().Packages.ItemUrl(package, item); })
        .Static("Create", [](Name package, Name item) { return TheUi().Packages.Create(package, item); });

    // Callbacks arrive by value and are moved into the timers. Remove takes a UiTimers::Id, so a
    // script that wants to stop a timer has to keep its id.
    domain.Bind<UiTimers>("Timers")
        .Static("CallLater", [](Action call) { return TheUi().Timers.CallLater(std::move(call)); })
        .Static("EveryFrame", [](Action call) { return TheUi().Timers.EveryFrame(std::move(call)); })
        .Static("Repeat", [](float seconds, Action call) { return TheUi().Timers.Repeat(seconds, std::move(call)); })
        .Static("Remove", [](UiTimers::Id id) { TheUi().Timers.Remove(id); });

    // Three instantiations share the name To, for float, Vector2 and Color. Start, end and the
    // step callback's parameter must be of the same type. The id that To returns is what Kill
    // expects.
    domain.Bind<Tweens>("Tweens")
        .Static("To", &StartTween<float>)
        .Static("To", &StartTween<Vector2>)
        .Static("To", &StartTween<Color>)
        .Static("Kill", [](Tweens::Id id) { TheUi().Tweens.Kill(id); });
    domain.BindEnums<TweenEase>();
}

void BindWidget(ScriptDomain& domain) {
    // Handled is the one part of an event that a script may change; the rest describes what the
    // pointer did and is read-only.
    domain.Bind<PointerEvent>("PointerEvent")
        .Property("TouchId", &PointerEvent::TouchId)
        .Property("Position", &PointerEvent::Position)
        .Property("Wheel", &PointerEvent::Wheel)
        .Field("Handled", &PointerEvent::Handled);

    // Hold makes a script's reference share ownership of the widget, even when C++ returned it as
    // a plain reference, as Root does. shared_from_this requires that a shared_ptr already owns
    // the widget, so widgets must not live on the stack or as direct members. Size, SortingOrder,
    // Text and Icon are written through setters, whereas values such as Position are fields.
    domain.Bind<Widget>("Widget")
        .Hold([](Widget& widget) { return ScriptHold{widget.shared_from_this(), nullptr}; })
        .Field("Name", &Widget::Name)
        .Field("Position", &Widget::Position)
        .Field("Pivot", &Widget::Pivot)
        .Field("Scale", &Widget::Scale)
        .Field("Rotation", &Widget::Rotation)
        .Field("Alpha", &Widget::Alpha)
        .Field("Tint", &Widget::Tint)
        .Field("Visible", &Widget::Visible)
        .Field("Touchable", &Widget::Touchable)
        .Property("Size", &Widget::Size, &Widget::SetSize)
        .Property("SortingOrder", &Widget::SortingOrder, &Widget::SetSortingOrder)
        .Property("Text", &Widget::Text, &Widget::SetText)
        .Property("Icon", &Widget::Icon, &Widget::SetIcon)
        .Property("Parent", &Widget::Parent)
        .Property("IsDisposed", &Widget::IsDisposed)
        .Property("ScreenBounds", &Widget::ScreenBounds)
        .Method("Set", &SetWidgetProperty)
        .Method("FillParent", &Widget::FillParent)
        .Method("RemoveFromParent", &Widget::RemoveFromParent)
        .Method("Dispose", &Widget::Dispose)
        .Method("LocalToScreen", &Widget::LocalToScreen)
        .Method("ScreenToLocal", &Widget::ScreenToLocal)
        .Method("OnClick", ListenTo(&Widget::Clicked))
        .Method("OnTouchBegin", ListenTo(&Widget::TouchBegan))
        .Method("OnTouchMove", ListenTo(&Widget::TouchMoved))
        .Method("OnTouchEnd", ListenTo(&Widget::TouchEnded))
        .Method("OnWheel", ListenTo(&Widget::WheelTurned));
}

// Counts the levels of a widget's tree, itself included. A leaf or an empty group gives 1; a group
// that holds a leaf and another group with one leaf gives max(1, 2) + 1 = 3.
int HeightOf(const Widget& widget) {
    int below = 0;
    if (const auto* group = dynamic_cast<const WidgetGroup*>(&widget)) {
        for (const auto& child : group->Children()) below = std::max(below, HeightOf(*child));
    }
    return below + 1;
}

// Inserts for scripts, after checking that the group has room below it for the child with all its
// descendants.
void InsertChild(WidgetGroup& group, std::shared_ptr<Widget> child, int32_t index) {
    // The full height counts, since the child brings its whole subtree along. This has to come
    // before the insertion, both to leave the group untouched if the check throws and because
    // `child` is moved from on the next line.
    RequireRoomBelow<Widget>(group, HeightOf(*child));
    group.InsertChild(std::move(child), index);
}

void AddChild(WidgetGroup& group, std::shared_ptr<Widget> child) {
    // The index one past the last child appends: with three children, at 0 to 2, the new one goes
    // to 3. Going through InsertChild applies the same depth check.
    InsertChild(group, std::move(child), Count(group.Children()));
}

void BindGroup(ScriptDomain& domain) {
    // AddChild and InsertChild are the free functions above, not the members; binding the members
    // would let scripts skip the depth check.
    domain.Bind<WidgetGroup>("WidgetGroup")
        .Base<Widget>()
        .Constructor<>()
        .Property("Children", &WidgetGroup::Children)
        .Method("AddChild", &AddChild)
        .Method("InsertChild", &InsertChild)
        .Method("FindChild", &WidgetGroup::FindChild<Widget>)
        .Method("GetChild", &WidgetGroup::GetChild<Widget>)
        .Method("GetController", &WidgetGroup::GetController)
        .Method("GetTransition", &WidgetGroup::GetTransition);

    domain.Bind<PageController>("PageController")
        .Property("Page", &PageController::Page, &PageController::SetPage)
        .Property("PageCount", [](const PageController& controller) { return controller.PageCount; })
        .Method("OnChanged", ListenTo(&PageController::PageChanged));

    // Play is wrapped so that onComplete may be nil or left out.
    domain.Bind<Transition>("Transition")
        .Field("Clock", &Transition::Clock)
        .Property("IsPlaying", &Transition::IsPlaying)
        .Method("Play", [](Transition& self, OrNil<Action> onComplete) { self.Play(onComplete.Value); })
        .Method("Stop", &Transition::Stop)
        .Method("SetHook", &Transition::SetHook);
}

void BindWidgetKinds(ScriptDomain& domain) {
    // Kinds with a Constructor can be created by scripts directly. Label, Button, PictureLoader
    // and ProgressBar have none here.
    domain.Bind<ShapeWidget>("ShapeWidget").Base<Widget>().Constructor<>().Field("Fill", &ShapeWidget::Fill);
    domain.Bind<TextField>("TextField").Base<Widget>().Constructor<>().Method("SetFont", &TextField::SetFont);
    domain.Bind<Label>("Label").Base<WidgetGroup>();
    domain.Bind<Button>("Button").Base<Label>().Property("IsHeld", &Button::IsHeld);

    // SetTexture builds a sprite that covers the whole texture and replaces the image's Picture
    // with it, so scripts need not handle sprites.
    domain.Bind<ImageWidget>("ImageWidget")
        .Base<Widget>()
        .Constructor<>()
        .Field("FillAmount", &ImageWidget::FillAmount)
        .Method("SetTexture", [](ImageWidget& image, std::shared_ptr<const Texture> texture) {
            image.Picture = Sprite::Whole(std::move(texture));
        });
    domain.Bind<PictureLoader>("PictureLoader").Base<ImageWidget>().Property("HasFailed", &PictureLoader::HasFailed);
    domain.Bind<CustomGLoader>("CustomGLoader").Base<PictureLoader>().Constructor<>();

    domain.Bind<ProgressBar>("ProgressBar")
        .Base<WidgetGroup>()
        .Property("Value", &ProgressBar::Value, &ProgressBar::SetValue)
        .Method("TweenValue", &ProgressBar::TweenValue);

    // Wrap passes the node through OwnNode first, the same step that a camera takes when it joins
    // the application, and then gives the widget its address.
    domain.Bind<SceneWidget>("SceneWidget")
        .Base<Widget>()
        .Constructor<>()
        .Property("Wrapped", &SceneWidget::Wrapped)
        .Method("Wrap", [](SceneWidget& widget, Node& node) { widget.Wrap(&OwnNode(node)); })
        .Method("Unwrap", &SceneWidget::Unwrap);
}

}  // namespace

// Keep this order: each class names its base with Base, and this way the base has been bound by
// then.
void BindUi(ScriptDomain& domain) {
    BindStage(domain);
    BindWidget(domain);
    BindGroup(domain);
    BindWidgetKinds(domain);
}

}  // namespace tavro
