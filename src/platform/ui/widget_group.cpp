/*
 * Keeps the children in one list sorted back to front, which drawing walks forwards and hit
 * testing backwards, so that what is seen in front is also hit first. Insertion sets the child's
 * parent pointer and sorts again; resizing, drawing and disposal pass from the group to its
 * children. Controllers and transitions are owned here too and are found by name like children.
 */
#include "platform/ui/widget_group.h"

#include <algorithm>
#include <ranges>

#include "core/checked.h"
#include "core/error.h"
#include "platform/engine/drawing/draw_list.h"

namespace tavro {
namespace {

template <class Holder>
auto* FindNamed(const std::vector<Holder>& items, std::string_view name) {
    // The first match wins where names repeat, so for children that is the one furthest back.
    const auto found = std::ranges::find_if(items, [&](const Holder& item) { return item->Name == name; });
    return found == items.end() ? nullptr : found->get();
}

}  // namespace

WidgetGroup::~WidgetGroup() {
    // Children held elsewhere outlive the group, and their plain parent pointers would dangle.
    for (const auto& child : m_Children) child->m_Parent = nullptr;
}

void WidgetGroup::AddChild(std::shared_ptr<Widget> child) { InsertChild(std::move(child), Count(m_Children)); }

void WidgetGroup::InsertChild(std::shared_ptr<Widget> child, int32_t index) {
    if (!child) throw ArgumentError("there is no widget to add to '{0}'", Name);
    if (IsDisposed() || child->IsDisposed()) {
        throw InvalidOperationError("'{0}' cannot be added to '{1}': one of them is disposed", child->Name, Name);
    }
    // Walks up from this group, since taking in itself or a parent would close a loop that walks
    // such as this one never leave.
    for (const Widget* above = this; above; above = above->Parent()) {
        if (above == child.get()) throw ArgumentError("the widget '{0}' cannot hold itself", child->Name);
    }
    // Removal comes before the index is clamped, because the child may be in this very list:
    // moving A to 3 in A, B, C leaves B, C, clamps to 2 and gives B, C, A.
    child->RemoveFromParent();
    child->m_Parent = this;
    m_Children.insert(m_Children.begin() + std::clamp(index, 0, Count(m_Children)), std::move(child));
    SortChildren();
}

// Stability keeps insertion order among equals: a child of order 0 added behind orders 0, 0, 5 in
// the list ends up third, in front of its equals but below the 5.
void WidgetGroup::SortChildren() { std::ranges::stable_sort(m_Children, {}, &Widget::SortingOrder); }

Widget* WidgetGroup::FollowPath(std::string_view path) {
    if (path.empty()) return this;
    const size_t slash = path.find('/');
    // Without a slash the whole path is the name. "BloodBar/n2" finds "BloodBar" here and leaves
    // "n2" to that group; a child that is no group ends the search with null.
    Widget* child = FindNamed(m_Children, path.substr(0, slash));
    if (slash == std::string_view::npos) return child;
    auto* group = dynamic_cast<WidgetGroup*>(child);
    return group ? group->FollowPath(path.substr(slash + 1)) : nullptr;
}

Widget& WidgetGroup::ChildAt(int32_t index) { return *At(m_Children, index, "the children of a widget"); }

PageController& WidgetGroup::AddController(std::string name, int32_t pageCount) {
    // Held by pointer, so the returned reference stays valid when the vector grows.
    return *m_Controllers.emplace_back(std::make_unique<PageController>(std::move(name), pageCount));
}

PageController* WidgetGroup::FindController(std::string_view name) { return FindNamed(m_Controllers, name); }

PageController& WidgetGroup::GetController(std::string_view name) {
    PageController* controller = FindController(name);
    if (!controller) RejectMissing("controller", name);
    return *controller;
}

Transition& WidgetGroup::AddTransition(std::string name, TransitionScript script) {
    return *m_Transitions.emplace_back(std::make_unique<Transition>(*this, std::move(name), std::move(script)));
}

Transition* WidgetGroup::FindTransition(std::string_view name) { return FindNamed(m_Transitions, name); }

Transition& WidgetGroup::GetTransition(std::string_view name) {
    Transition* transition = FindTransition(name);
    if (!transition) RejectMissing("transition", name);
    return *transition;
}

Transition* WidgetGroup::FindTransitionAt(int32_t index) {
    return HasIndex(m_Transitions, index) ? &GetTransitionAt(index) : nullptr;
}

Transition& WidgetGroup::GetTransitionAt(int32_t index) {
    return *At(m_Transitions, index, "the transitions of a widget");
}

void WidgetGroup::RejectMissing(std::string_view what, std::string_view name) const {
    throw DataError("the widget '{0}' has no {1} '{2}' of the kind asked for", Name, what, name);
}

void WidgetGroup::OnDraw(const WidgetPaint& paint) {
    // The clip is the upright box around the mapped area, and each push needs its pop below.
    if (ClipsChildren) paint.List.PushClip(BoundsUnder(paint.ToPixels));
    for (const auto& child : m_Children) child->Draw(paint);
    if (ClipsChildren) paint.List.PopClip();
}

void WidgetGroup::OnResized(Vector2 change) {
    for (const auto& child : m_Children) child->FollowParentResize(change);
}

void WidgetGroup::OnDispose() {
    for (const auto& transition : m_Transitions) {
        transition->Stop();
        transition->ClearHooks();
    }
    for (const auto& controller : m_Controllers) controller->PageChanged.Clear();
    // Iterates over a copy, as each child erases itself from `m_Children` while it is disposed of.
    for (const auto& child : std::vector(m_Children)) child->Dispose();
}

Widget* WidgetGroup::HitTestLocal(Vector2 point) {
    const bool isInside = Area().Contains(point);
    // Only a clipping group turns down points outside its area at once; otherwise children that
    // stick out can still be hit.
    if (ClipsChildren && !isInside) return nullptr;
    for (const auto& child : std::views::reverse(m_Children)) {
        if (Widget* hit = child->HitTest(point)) return hit;
    }
    // Null lets the touch fall through to whatever lies behind the group.
    return Opaque && isInside ? this : nullptr;
}

}  // namespace tavro
