/*
 * Builds a tree of widgets from package entries. BuildItem looks an address up and passes its
 * entry to Build, which makes the widget by type, or calls BuildItem again for "Use", and then
 * recurses into the children. Properties, children, controllers and transitions are applied in a
 * fixed order, since the later steps rely on the earlier ones. Errors gain a label at each level
 * on their way out.
 */
#include "platform/ui/packages/widget_builder.h"

#include <array>

#include "core/checked.h"
#include "core/lists.h"
#include "platform/ui/packages/package_values.h"
#include "platform/ui/packages/widget_properties.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/picture_loader.h"
#include "platform/ui/widgets/progress_bar.h"
#include "platform/ui/widgets/scene_widget.h"
#include "platform/ui/widgets/shape_widget.h"
#include "platform/ui/widgets/text_field.h"

namespace tavro {
namespace {

constexpr auto JsonArray = Json::value_t::array;

/// The keys of an entry that are no properties.
constexpr std::array<std::string_view, 5> StructureKeys{"Type", "Use", "Children", "Controllers", "Transitions"};

/// These act on a group's children, and so wait until it has them.
bool ActsOnContent(std::string_view property) {
    return property == "Text" || property == "Icon" || property == "Value";
}

// Build calls this twice, with false and then true, so each property is set in exactly one of the
// passes.
void SetProperties(Widget& widget, const Json& entry, bool thoseOnContent) {
    for (const auto& [name, value] : entry.items()) {
        if (Contains(StructureKeys, name)) continue;
        if (ActsOnContent(name) == thoseOnContent) SetWidgetProperty(widget, name, value);
    }
}

/// A page holds properties under keys such as "bar.Fill"; those of the group itself have no path.
void ShowPage(WidgetGroup& group, const Json& page) {
    if (!page.is_object()) throw DataError("a page must be an object");
    for (const auto& [key, value] : page.items()) {
        // The last dot divides the key, so a path may have dots of its own: "panel.bar.Fill" sets
        // "Fill" on the child "panel.bar", and "Visible" sets it on the group.
        const size_t dot = key.rfind('.');
        const bool hasPath = dot != std::string::npos;
        SetWidgetProperty(hasPath ? group.GetChild(key.substr(0, dot)) : group, hasPath ? key.substr(dot + 1) : key,
                          value);
    }
}

void AddController(WidgetGroup& group, const std::string& name, const Json& pages) {
    if (!pages.is_array() || pages.empty()) throw DataError("the controller '{0}' needs a list of pages", name);
    PageController& controller = group.AddController(name, Count(pages));
    // The handler keeps a copy of the pages, because widgets live on after their package, and its
    // JSON, is removed.
    controller.PageChanged.Connect([&group, pages](int32_t page) { ShowPage(group, pages.at(page)); }).Detach();
    // Shown by hand so that the group starts out as its first page says. A mistake in that page
    // therefore fails the build, while one in a later page shows only when that page is turned to.
    ShowPage(group, pages.front());
}

TransitionKey ReadKey(const Json& key) {
    // [0.5, 1] is the value 1 at time 0.5 with linear easing; a third element names another
    // easing.
    if (!key.is_array() || key.size() < 2) throw DataError("a key must be [time, value] or [time, value, ease]");
    return {.Time = ReadPackageValue<float>(key[0], "time"),
            .Value = ReadPackageValue<float>(key[1], "value"),
            .Ease = key.size() > 2 ? ReadPackageValue<TweenEase>(key[2], "ease") : TweenEase::Linear};
}

TransitionTrack ReadTrack(WidgetGroup& group, const Json& entry) {
    TransitionTrack track;
    track.Target = ReadPackageField<std::string>(entry, "Target");
    // Checked while building, so that a misspelt target is reported with the way to its entry
    // rather than when the transition plays.
    if (!group.FindChild(track.Target)) throw DataError("there is no child '{0}' to animate", track.Target);
    track.Property = ReadPackageField(entry, "Property", track.Property);
    for (const Json& key : PackageSection(entry, "Keys", JsonArray)) track.Keys.push_back(ReadKey(key));
    return track;
}

void AddTransition(WidgetGroup& group, const std::string& name, const Json& entry) {
    // Without their keys, the duration is 0 and the script does not loop.
    TransitionScript script{.Duration = ReadPackageField<float>(entry, "Duration"),
                            .Loops = ReadPackageField<bool>(entry, "Loops")};
    for (const Json& track : PackageSection(entry, "Tracks", JsonArray))
        script.Tracks.push_back(ReadTrack(group, track));
    // Marks map a label to a time, as in {"hit": 0.4}.
    for (const auto& [label, time] : PackageSection(entry, "Marks").items()) {
        script.Marks[label] = ReadPackageValue<float>(time, label);
    }
    Transition& transition = group.AddTransition(name, std::move(script));
    if (ReadPackageField<bool>(entry, "AutoPlay")) transition.Play();
}

// Controllers go first, so that the values of their first pages are set before a transition with
// "AutoPlay" starts.
void AddControllersAndTransitions(WidgetGroup& group, const Json& entry) {
    for (const auto& [name, pages] : PackageSection(entry, "Controllers").items()) AddController(group, name, pages);
    for (const auto& [name, script] : PackageSection(entry, "Transitions").items()) AddTransition(group, name, script);
}

}  // namespace

std::shared_ptr<Widget> WidgetBuilder::BuildItem(std::string_view url) {
    const Json* entry = m_Packages.FindWidget(url);
    if (!entry) throw DataError("there is no widget '{0}'", url);
    // The chain holds the items being built now. If A uses B and B uses A, it is A, B when A comes
    // up again, and this stops the endless recursion. Two siblings may use the same item, as each
    // leaves the chain once it is built.
    if (Contains(m_Building, url)) throw DataError("'{0}' uses itself", url);
    m_Building.emplace_back(url);
    std::shared_ptr<Widget> widget = Build(*entry, url);
    m_Building.pop_back();
    if (!entry->contains("Name")) widget->Name = url.substr(url.rfind('/') + 1);
    return widget;
}

std::shared_ptr<Widget> WidgetBuilder::Build(const Json& entry, std::string_view label) {
    try {
        if (!entry.is_object()) throw DataError("a widget must be an object");
        const auto used = ReadPackageField<std::string>(entry, "Use");
        // "Use" wins over "Type": the used item is built in full, and this entry's properties and
        // children are then laid over it. An entry with neither is a group.
        auto widget =
            used.empty() ? MakeOfType(ReadPackageField<std::string>(entry, "Type", "Group")) : BuildItem(used);
        auto* group = dynamic_cast<WidgetGroup*>(widget.get());
        if (!group && entry.contains("Children")) throw DataError("only a group has children");

        SetProperties(*widget, entry, false);
        if (group) AddChildren(*group, entry);
        // A group that came from "Use" was told already, in the Build call that made it, so it is
        // not told twice.
        if (group && used.empty()) group->OnBuilt();
        SetProperties(*widget, entry, true);
        // Last, because pages and tracks refer to children by path, and the first page is to
        // override the entry's own properties.
        if (group) AddControllersAndTransitions(*group, entry);
        return widget;
    } catch (const Error& error) {
        throw DataError("{0}: {1}", label, error.what());
    }
}

std::shared_ptr<Widget> WidgetBuilder::MakeOfType(const std::string& type) const {
    if (type == "Group") return std::make_shared<WidgetGroup>();
    if (type == "Label") return std::make_shared<Label>();
    if (type == "Button") return std::make_shared<Button>();
    if (type == "ProgressBar") return std::make_shared<ProgressBar>();
    if (type == "Shape") return std::make_shared<ShapeWidget>();
    if (type == "Text") return std::make_shared<TextField>();
    if (type == "Image") return std::make_shared<ImageWidget>();
    // The hook, when set, supplies the loader in place of PictureLoader.
    if (type == "Loader") return m_Hooks.MakeLoader ? m_Hooks.MakeLoader() : std::make_shared<PictureLoader>();
    if (type == "Scene") return std::make_shared<SceneWidget>();
    if (type == "Skeleton") return std::make_shared<SkeletonLoader>();
    throw DataError("there is no widget type '{0}'", type);
}

void WidgetBuilder::AddChildren(WidgetGroup& group, const Json& entry) {
    for (const Json& child : PackageSection(entry, "Children", JsonArray)) {
        // The number is the count of children so far, so it carries on after those of a used item:
        // with two there already, the first unnamed one here is "child 2". The label serves only
        // for errors and does not become the widget's name.
        group.AddChild(Build(child, ReadPackageField(child, "Name", Format("child {0}", group.Children().size()))));
    }
}

}  // namespace tavro
