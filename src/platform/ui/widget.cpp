/*
 * Handles a widget's place in the tree and in space. A size change runs down through `OnResized`,
 * from which a group has its children follow by their relations. Drawing multiplies transforms and
 * tints on the way down, while hit testing takes a point through the inverse transform at each
 * level. Leaving the tree and disposal both go through `RemoveFromParent`.
 */
#include "platform/ui/widget.h"

#include <glm/common.hpp>

#include "core/error.h"
#include "platform/ui/widget_group.h"

namespace tavro {
namespace {

/// How much of its parent's growth a widget moves by. `anchor` is where its position lies, in fractions of its size.
float ShiftShare(RelationKind kind, float anchor) {
    switch (kind) {
        case RelationKind::Center: return 0.5f;
        case RelationKind::End: return 1;
        // The start edge has to stay put: if the parent grows by 100 and the anchor is 0.5, the
        // size grows by 100 and the position moves by 50.
        case RelationKind::Stretch: return anchor;
        default: return 0;
    }
}

}  // namespace

void Widget::SetSize(Vector2 size) {
    const Vector2 change = size - m_Size;
    // Stored before `OnResized`, so that overrides see the new size.
    m_Size = size;
    if (change != Vector2(0, 0)) OnResized(change);
}

void Widget::FillParent() {
    if (!m_Parent) throw InvalidOperationError("the widget '{0}' has no parent to fill", Name);
    SetSize(m_Parent->Size());
    Position = PivotIsAnchor ? Pivot * m_Size : Vector2(0, 0);
    Relation = Relation::Stretched();
}

void Widget::FollowParentResize(Vector2 change) {
    const Vector2 anchor = PivotIsAnchor ? Pivot : Vector2(0, 0);
    Position += change * Vector2(ShiftShare(Relation.X, anchor.x), ShiftShare(Relation.Y, anchor.y));
    // The comparisons count as 1 or 0, so only stretched axes grow.
    SetSize(m_Size + change * Vector2(Relation.X == RelationKind::Stretch, Relation.Y == RelationKind::Stretch));
}

void Widget::SetSortingOrder(int32_t order) {
    m_SortingOrder = order;
    if (m_Parent) m_Parent->SortChildren();
}

void Widget::RemoveFromParent() {
    if (!m_Parent) return;
    // The parent's pointer may be the last one; this copy keeps the widget alive through the
    // erase.
    const std::shared_ptr<Widget> self = shared_from_this();
    std::erase(std::exchange(m_Parent, nullptr)->m_Children, self);
}

void Widget::Dispose() {
    if (m_Disposed) return;
    // Set before anything else, so that a nested call returns at once.
    m_Disposed = true;
    const std::shared_ptr<Widget> keptToTheEnd = shared_from_this();
    RemoveFromParent();
    OnDispose();
    for (auto* signal : {&TouchBegan, &TouchMoved, &TouchEnded, &Clicked, &WheelTurned}) signal->Clear();
}

Affine Widget::LocalToParent() const {
    const Vector2 pivot = Pivot * m_Size;
    // Read from right to left: the pivot moves to the origin, the widget is scaled and turned
    // there, then put in place. With size 100 x 40, pivot (0.5, 0.5), position (10, 10) and no
    // anchor, the pivot lands on (60, 30) at any scale.
    return Affine::Of(PivotIsAnchor ? Position : Position + pivot, Rotation, Scale) * Affine::Of(-pivot);
}

Affine Widget::ToScreen() const { return m_Parent ? m_Parent->ToScreen() * LocalToParent() : LocalToParent(); }

Rect Widget::ScreenBounds() const { return BoundsUnder(ToScreen()); }

Rect Widget::RootBounds() const {
    Affine toRoot;
    // Stops below the topmost parent, whose own transform is left out.
    for (const Widget* widget = this; widget->m_Parent; widget = widget->m_Parent) {
        toRoot = widget->LocalToParent() * toRoot;
    }
    return BoundsUnder(toRoot);
}

Rect Widget::BoundsUnder(const Affine& map) const {
    // The extents of both mapped sides add up: 100 x 40 turned by 90 degrees gives (0, 100) + (40,
    // 0), a box of 40 x 100.
    const Vector2 size = glm::abs(map.AxisX * m_Size.x) + glm::abs(map.AxisY * m_Size.y);
    const Vector2 corner = map.Apply(m_Size / 2.0f) - size / 2.0f;
    return {corner.x, corner.y, size.x, size.y};
}

void Widget::Draw(const WidgetPaint& parent) {
    if (!Visible || Alpha <= 0) return;
    OnDraw({parent.List, parent.ToPixels * LocalToParent(), (parent.Tint * Tint).Faded(Alpha)});
}

Widget* Widget::HitTest(Vector2 point) {
    // A scale of zero has no inverse.
    if (!Visible || !Touchable || Scale.x == 0 || Scale.y == 0) return nullptr;
    return HitTestLocal(LocalToParent().Inverse().Apply(point));
}

}  // namespace tavro
