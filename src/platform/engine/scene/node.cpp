/*
 * Keeps the tree of nodes consistent while callbacks of behaviours change it. New and moved nodes
 * go through `Adopt`, which links the node, passes scene and active state down its subtree, and
 * only then lets behaviours react. `Destroy` marks the node, ends its behaviours and children, and
 * hands it to the scene to hold for the frame. Placement is stored relative to the parent; world
 * placement is worked out on demand by walking up.
 */
#include "platform/engine/scene/node.h"

#include <algorithm>
#include <ranges>

#include "core/error.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/scene.h"

namespace tavro {
namespace {

Node* FindStep(Node& node, std::string_view name) {
    // An empty step stays put, so "a//b" works like "a/b". Among children of one name, the first
    // wins.
    if (name.empty() || name == ".") return &node;
    if (name == "..") return node.Parent();
    for (const auto& child : node.Children()) {
        if (child->Name == name) return child.get();
    }
    return nullptr;
}

void CollectSubtree(Node& node, std::vector<Node*>& nodes) {
    nodes.push_back(&node);
    for (const auto& child : node.Children()) CollectSubtree(*child, nodes);
}

}  // namespace

Node& Node::AddChild(std::string name) { return Adopt(std::make_shared<Node>(std::move(name))); }

Node& Node::CloneInto(Node& parent, Keep keep) const {
    // The copy is complete before it is linked, so a node can be cloned into its own subtree
    // without copying the copy.
    std::shared_ptr<Node> copy = Copy();
    if (keep == Keep::WorldPlacement && m_Parent != &parent) copy->PlaceInWorld(LocalToWorld(), parent);
    return parent.Adopt(std::move(copy));
}

std::shared_ptr<Node> Node::Copy() const {
    const auto copy = std::make_shared<Node>(Name);
    copy->Position = Position;
    copy->Scale = Scale;
    copy->Rotation = Rotation;
    copy->Z = Z;
    copy->m_Active = m_Active;
    for (const auto& behaviour : m_Behaviours) {
        if (auto twin = Engine::Current().BehaviourTypes.Copy(*behaviour)) copy->Attach(std::move(twin));
    }
    for (const auto& child : m_Children) copy->Adopt(child->Copy());
    return copy;
}

void Node::SetParent(Node& parent, Keep keep) {
    if (&parent == m_Parent) return;
    RequireAlive();
    parent.RequireAlive();
    // A node outside any scene may enter one, but a node in a scene may move only within it.
    if (m_Scene && m_Scene != parent.m_Scene) throw ArgumentError("the node '{0}' cannot leave the scene", Name);
    for (const Node* above = &parent; above; above = above->m_Parent) {
        if (above == this) throw ArgumentError("the node '{0}' cannot be put below itself", Name);
    }
    // This reads the old parent's placement, so it must come before `LeaveParent`. The checks are
    // all above, so a refused move leaves the tree as it was.
    if (keep == Keep::WorldPlacement) PlaceInWorld(LocalToWorld(), parent);
    parent.Adopt(LeaveParent());
}

Node& Node::Adopt(std::shared_ptr<Node> child) {
    RequireAlive();
    Node& adopted = *m_Children.emplace_back(std::move(child));
    adopted.m_Parent = this;
    adopted.InheritState();
    adopted.RefreshBehaviours();
    return adopted;
}

std::shared_ptr<Node> Node::LeaveParent() {
    // The parent's list may hold the last owner, and the erase below would then free the node
    // while it is in use.
    std::shared_ptr<Node> self = shared_from_this();
    if (m_Parent) std::erase(m_Parent->m_Children, self);
    m_Parent = nullptr;
    return self;
}

void Node::Destroy() {
    if (m_Destroyed) return;
    // Set before any callback runs: a nested `Destroy` returns at once, and `Attach` refuses, so
    // the list walked below cannot grow.
    m_Destroyed = true;
    InheritState();

    // What was made last goes first, since it may stand on what was made before it.
    for (const auto& behaviour : std::views::reverse(m_Behaviours)) behaviour->RunDestroy();
    const std::vector children = m_Children;
    for (const auto& child : std::views::reverse(children)) {
        // A callback may have moved this child to another parent, where it lives on.
        if (child->m_Parent == this) child->Destroy();
    }

    Scene* const scene = m_Scene;
    std::shared_ptr<Node> self = LeaveParent();
    if (scene) scene->KeepToEndOfFrame(std::move(self));
}

Node* Node::Find(std::string_view path) {
    for (Node* node = this;;) {
        // For "../State", the first round goes to the parent and leaves "State"; the second finds
        // that child and, with no slash left, returns it.
        const size_t slash = path.find('/');
        node = FindStep(*node, path.substr(0, slash));
        if (!node || slash == std::string_view::npos) return node;
        path.remove_prefix(slash + 1);
    }
}

Node* Node::FindWithin(std::string_view path) {
    Node* const found = Find(path);
    for (const Node* above = found; above; above = above->m_Parent) {
        if (above == this) return found;
    }
    return nullptr;
}

std::vector<Node*> Node::Subtree() {
    std::vector<Node*> nodes;
    CollectSubtree(*this, nodes);
    return nodes;
}

void Node::SetActive(bool active) {
    if (active == m_Active || m_Destroyed) return;
    m_Active = active;
    InheritState();
    RefreshBehaviours();
}

// The whole subtree has its new state before any behaviour hears of it.
void Node::InheritState() {
    if (m_Parent) m_Scene = m_Parent->m_Scene;
    // This reads the parent's result, so parents go before children. A child that is on below a
    // parent that is off gets false here but keeps `m_Active`, so it comes back with the parent.
    m_ActiveInScene = m_Scene && m_Active && !m_Destroyed && (!m_Parent || m_Parent->m_ActiveInScene);
    for (const auto& child : m_Children) child->InheritState();
}

// A behaviour's callback may add, move or destroy anything, hence the index and the copy.
void Node::RefreshBehaviours() {
    if (!m_Scene) return;
    for (size_t i = 0; i < m_Behaviours.size(); ++i) m_Behaviours[i]->RefreshRunning();
    for (const auto& child : std::vector(m_Children)) child->RefreshBehaviours();
}

Behaviour& Node::Attach(std::shared_ptr<Behaviour> behaviour) {
    RequireAlive();
    Behaviour& attached = *m_Behaviours.emplace_back(std::move(behaviour));
    attached.m_Owner = this;
    attached.RefreshRunning();
    return attached;
}

void Node::RequireAlive() const {
    if (m_Destroyed) throw InvalidOperationError("the node '{0}' has been destroyed", Name);
}

Affine Node::LocalToWorld() const { return m_Parent ? m_Parent->LocalToWorld() * LocalToParent() : LocalToParent(); }

void Node::SetWorldPosition(Vector2 position) {
    Position = m_Parent ? m_Parent->LocalToWorld().Inverse().Apply(position) : position;
}

void Node::SetWorldRotation(float degrees) {
    // Works on whole transforms, since a mirrored parent reverses the sense of a turn. Below an
    // unscaled parent turned by 30, asking for 90 stores 60.
    Rotation = m_Parent ? (m_Parent->LocalToWorld().Inverse() * Affine::Of({0, 0}, degrees)).Degrees() : degrees;
}

void Node::PlaceInWorld(const Affine& localToWorld, const Node& parent) {
    const Affine local = parent.LocalToWorld().Inverse() * localToWorld;
    Position = local.Origin;
    Rotation = local.Degrees();
    Scale = local.Scale();
}

}  // namespace tavro
