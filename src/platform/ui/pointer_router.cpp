/*
 * Turns each touch and wheel turn into signals that climb from the widget that was hit to the
 * root. A touch keeps the chain of widgets it began on until it ends, so its moves go there even
 * after it has left them. The chain's shared pointers keep those widgets alive meanwhile.
 */
#include "platform/ui/pointer_router.h"

#include "core/lists.h"
#include "platform/engine/guarded.h"
#include "platform/engine/input.h"
#include "platform/ui/widgets/button.h"

namespace tavro {
namespace {

using Widgets = std::vector<std::shared_ptr<Widget>>;

// One event is passed by reference all the way up, so a widget that sets Handled keeps its parents
// from hearing it.
void Bubble(const Widgets& chain, Signal<PointerEvent&> Widget::* signal, PointerEvent event) {
    for (const auto& widget : chain) {
        RunGuarded([&] { (*widget.*signal).Raise(event); });
        if (event.Handled) return;
    }
}

/// The innermost button of the chain, or null.
Button* ButtonOf(const Widgets& chain) {
    for (const auto& widget : chain) {
        if (auto* button = dynamic_cast<Button*>(widget.get())) return button;
    }
    return nullptr;
}

}  // namespace

void PointerRouter::Route(const Input& input) {
    // Walks a copy, so that a handler cannot disturb the loop by changing the list.
    for (const Touch& touch : std::vector(input.TouchEvents())) {
        const PointerEvent event{.TouchId = touch.Id, .Position = touch.Position};
        switch (touch.Phase) {
            case TouchPhase::Began: Begin(event); break;
            case TouchPhase::Moved: Move(event); break;
            case TouchPhase::Ended: End(event); break;
        }
    }
    if (input.Wheel != 0) {
        const PointerEvent event{.Position = input.PointerPosition, .Wheel = input.Wheel};
        Bubble(ChainAt(event.Position), &Widget::WheelTurned, event);
    }
}

PointerRouter::Chain PointerRouter::ChainAt(Vector2 pixel) const {
    Widget* hit = m_Root.HitTest(pixel);
    Chain chain;
    // A miss still gives the root, so the chain is never empty.
    for (Widget* widget = hit ? hit : &m_Root; widget; widget = widget->Parent()) {
        chain.push_back(widget->shared_from_this());
    }
    return chain;
}

void PointerRouter::Begin(PointerEvent event) {
    // A touch that begins again without an end first lets go of its old button.
    Release(event.TouchId);
    const Chain& chain = m_Held[event.TouchId] = ChainAt(event.Position);
    if (Button* button = ButtonOf(chain)) button->Press();
    Bubble(chain, &Widget::TouchBegan, event);
}

void PointerRouter::Move(PointerEvent event) {
    const auto held = m_Held.find(event.TouchId);
    if (held != m_Held.end()) Bubble(held->second, &Widget::TouchMoved, event);
}

void PointerRouter::End(PointerEvent event) {
    Chain chain = Release(event.TouchId);
    Bubble(chain, &Widget::TouchEnded, event);

    const Chain under = ChainAt(event.Position);
    // A click needs both ends of the touch: pressed on one button and let go on its neighbour, it
    // reaches only the parents they share.
    std::erase_if(chain, [&](const auto& widget) { return !Contains(under, widget); });
    if (const Button* button = ButtonOf(chain)) button->PlaySound();
    Bubble(chain, &Widget::Clicked, event);
}

PointerRouter::Chain PointerRouter::Release(int32_t touchId) {
    // A touch that is not held gives an empty chain, so its end signals nothing.
    auto held = m_Held.extract(touchId);
    if (held.empty()) return {};
    if (Button* button = ButtonOf(held.mapped())) button->Release();
    return std::move(held.mapped());
}

}  // namespace tavro
