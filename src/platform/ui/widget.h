#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/enum.h"
#include "platform/engine/geometry.h"
#include "platform/engine/signal.h"

namespace tavro {

class DrawList;
class WidgetGroup;

/// What a widget does, along one axis, when its parent changes size: keep its distance from the parent's start (left
/// or top), centre or end, or from both start and end by changing size too.
TAVRO_ENUM(RelationKind, Start = 0, Center = 1, End = 2, Stretch = 3);

struct Relation {
    static constexpr Relation Centered() { return {RelationKind::Center, RelationKind::Center}; }
    static constexpr Relation Stretched() { return {RelationKind::Stretch, RelationKind::Stretch}; }

    RelationKind X = RelationKind::Start;
    RelationKind Y = RelationKind::Start;
};

/// A touch or a turn of the wheel. It goes to the widget under the pointer and then to each parent in turn.
/// `Engine::Input.Touches()` has all the fingers that are down.
struct PointerEvent {
    int32_t TouchId = 0;
    Vector2 Position{0, 0};  ///< Screen pixels; see `Widget::ScreenToLocal`.
    float Wheel = 0;         ///< Positive is towards the player.
    bool Handled = false;    ///< Set it to keep the event from the parents.
};

/// Where and how a widget is drawn.
struct WidgetPaint {
    DrawList& List;
    Affine ToPixels;
    Color Tint;
};

/// A rectangle of the user interface. Its own space runs from its top left corner, y down.
///
/// Widgets are shared: make one with `make_shared` or from a package. A parent holds its children.
class Widget : public std::enable_shared_from_this<Widget> {
public:
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget() = default;

    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size);

    /// Covers the parent, now and whenever that changes size.
    void FillParent();

    /// Among its siblings, a higher order is in front.
    int32_t SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int32_t order);

    WidgetGroup* Parent() const { return m_Parent; }

    /// This frees the widget unless something else holds it.
    void RemoveFromParent();

    /// Takes it off its parent for good, with all below it: its listeners, tweens and transitions end, and its
    /// pictures are let go. This too frees the widget unless something else holds it.
    void Dispose();
    bool IsDisposed() const { return m_Disposed; }

    Affine LocalToParent() const;
    Vector2 LocalToScreen(Vector2 point) const { return ToScreen().Apply(point); }
    Vector2 ScreenToLocal(Vector2 pixel) const { return ToScreen().Inverse().Apply(pixel); }

    /// The upright box around it, in screen pixels and in the space of the topmost parent.
    Rect ScreenBounds() const;
    Rect RootBounds() const;

    /// The words of a text field, or of the title of a label or button. Other widgets have none.
    virtual std::string Text() const { return {}; }
    virtual void SetText(const std::string& /*text*/) {}

    /// The address of the picture of an image or loader, or of the icon of a label or button.
    virtual std::string Icon() const { return {}; }
    virtual void SetIcon(const std::string& /*url*/) {}

    /// `parent` is the paint of the parent's space.
    void Draw(const WidgetPaint& parent);

    /// The frontmost widget, this or one below it, that takes a touch at a point of the parent's space.
    Widget* HitTest(Vector2 point);

    std::string Name;
    Vector2 Position{0, 0};  ///< In the parent's space: of the top left corner, or of the pivot if that is the anchor.
    Vector2 Pivot{0, 0};     ///< What it scales and turns about, in fractions of its size.
    bool PivotIsAnchor = false;
    Vector2 Scale{1, 1};
    float Rotation = 0;  ///< Degrees, clockwise.
    float Alpha = 1;
    Color Tint;  ///< Multiplies the colours of this widget and of all below it.
    bool Visible = true;
    bool Touchable = true;  ///< If not, touches go through it and all below it.
    tavro::Relation Relation;

    Signal<PointerEvent&> TouchBegan;
    Signal<PointerEvent&> TouchMoved;  ///< A touch that began here, wherever it is now.
    Signal<PointerEvent&> TouchEnded;  ///< Likewise.
    Signal<PointerEvent&> Clicked;     ///< A touch began and ended here.
    Signal<PointerEvent&> WheelTurned;

protected:
    virtual void OnDraw(const WidgetPaint& /*paint*/) {}
    virtual void OnResized(Vector2 /*change*/) {}
    virtual void OnDispose() {}

    /// As `HitTest`, for a point of its own space.
    virtual Widget* HitTestLocal(Vector2 point) { return Area().Contains(point) ? this : nullptr; }

    Rect Area() const { return {0, 0, m_Size.x, m_Size.y}; }

    /// The upright box around its area once that is mapped.
    Rect BoundsUnder(const Affine& map) const;

private:
    friend class WidgetGroup;

    Affine ToScreen() const;
    void FollowParentResize(Vector2 change);

    WidgetGroup* m_Parent = nullptr;
    Vector2 m_Size{0, 0};
    int32_t m_SortingOrder = 0;
    bool m_Disposed = false;
};

}  // namespace tavro
