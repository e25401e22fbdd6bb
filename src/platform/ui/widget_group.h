#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/page_controller.h"
#include "platform/ui/transition.h"
#include "platform/ui/widget.h"

namespace tavro {

/// A widget made of others, with the controllers and transitions that act on them.
///
/// Each `Find` answers null for what is missing or of another kind, where its `Get` raises a DataError.
class WidgetGroup : public Widget {
public:
    ~WidgetGroup() override;

    /// Takes the child from its present parent, and puts it in front of the others of its sorting order.
    void AddChild(std::shared_ptr<Widget> child);

    /// As near to `index`, counted from the back, as its sorting order allows.
    void InsertChild(std::shared_ptr<Widget> child, int32_t index);

    /// Back to front.
    const std::vector<std::shared_ptr<Widget>>& Children() const { return m_Children; }

    /// `path` is a name, or several such as "BloodBar/n2". An empty one is this group.
    template <class T = Widget>
    T* FindChild(std::string_view path) {
        return dynamic_cast<T*>(FollowPath(path));
    }

    template <class T = Widget>
    T& GetChild(std::string_view path) {
        T* child = FindChild<T>(path);
        if (!child) RejectMissing("child", path);
        return *child;
    }

    template <class T = Widget>
    T& GetChildAt(int32_t index) {
        T* child = dynamic_cast<T*>(&ChildAt(index));
        if (!child) RejectMissing("child", std::to_string(index));
        return *child;
    }

    PageController& AddController(std::string name, int32_t pageCount);
    PageController* FindController(std::string_view name);
    PageController& GetController(std::string_view name);

    Transition& AddTransition(std::string name, TransitionScript script);
    Transition* FindTransition(std::string_view name);
    Transition& GetTransition(std::string_view name);
    Transition* FindTransitionAt(int32_t index);
    Transition& GetTransitionAt(int32_t index);

    /// Called once a package has given it its children.
    virtual void OnBuilt() {}

    bool ClipsChildren = false;
    bool Opaque = false;  ///< Takes the touches that fall between its children too.

protected:
    void OnDraw(const WidgetPaint& paint) override;
    void OnResized(Vector2 change) override;
    void OnDispose() override;
    Widget* HitTestLocal(Vector2 point) override;

private:
    friend class Widget;

    Widget* FollowPath(std::string_view path);
    Widget& ChildAt(int32_t index);
    void SortChildren();
    [[noreturn]] void RejectMissing(std::string_view what, std::string_view name) const;

    std::vector<std::shared_ptr<Widget>> m_Children;
    std::vector<std::unique_ptr<PageController>> m_Controllers;
    std::vector<std::unique_ptr<Transition>> m_Transitions;
};

}  // namespace tavro
