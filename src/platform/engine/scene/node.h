#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/scene/behaviour.h"

namespace tavro {

class Scene;

/// Whether a search goes into nodes that are switched off. The node that it starts from is always looked at.
enum class Search : int32_t { ActiveOnly, IncludeInactive };

/// What stays as it is when a node gets another parent.
enum class Keep : int32_t { LocalPlacement, WorldPlacement };

/// A named place in the scene, with children and behaviours. The world's y axis points up.
///
/// A parent owns its children. A destroyed node stays in memory to the end of the frame, so plain pointers are safe
/// within one; a `SceneRef` is for longer.
class Node : public std::enable_shared_from_this<Node> {
public:
    /// A node outside any scene, whose behaviours never run: the root of a template. Make it with `make_shared`.
    explicit Node(std::string name) : Name(std::move(name)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Node& AddChild(std::string name);

    /// Copies this node, all below it and their registered behaviours. Behaviours name other nodes by relative
    /// paths, so those of the copy refer to the copy's nodes.
    Node& CloneInto(Node& parent, Keep keep = Keep::LocalPlacement) const;

    void SetParent(Node& parent, Keep keep = Keep::LocalPlacement);

    /// Takes it out of the scene at once, with all below it.
    void Destroy();
    bool IsDestroyed() const { return m_Destroyed; }

    Node* Parent() const { return m_Parent; }
    const std::vector<std::shared_ptr<Node>>& Children() const { return m_Children; }

    /// Follows a path such as "main/shadow" or "../State", through inactive nodes too. An empty path is this node.
    Node* Find(std::string_view path);
    /// The same, but null for a path that ends outside this node and those below it.
    Node* FindWithin(std::string_view path);

    void SetActive(bool active);
    bool IsActive() const { return m_Active; }

    /// It is in a scene, and it and all its parents are active.
    bool IsActiveInScene() const { return m_ActiveInScene; }

    Affine LocalToParent() const { return Affine::Of(Position, Rotation, Scale); }
    Affine LocalToWorld() const;
    Vector2 WorldPosition() const { return LocalToWorld().Origin; }
    void SetWorldPosition(Vector2 position);
    void SetWorldRotation(float degrees);

    /// On a node that is active in the scene, the behaviour is created and enabled before this returns.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_shared<T>(std::forward<Args>(args)...)));
    }
    Behaviour& Attach(std::shared_ptr<Behaviour> behaviour);

    const std::vector<std::shared_ptr<Behaviour>>& Behaviours() const { return m_Behaviours; }

    /// The first `T` on this node, or null.
    template <class T>
    T* Get() const {
        for (const auto& behaviour : m_Behaviours) {
            if (auto* match = dynamic_cast<T*>(behaviour.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* present = Get<T>();
        return present ? *present : Add<T>();
    }

    /// The first `T` on this node or below it, depth first, or null.
    template <class T>
    T* GetInChildren(Search search = Search::ActiveOnly) const {
        if (T* own = Get<T>()) return own;
        for (const auto& child : m_Children) {
            if (!child->IsFoundBy(search)) continue;
            if (T* match = child->GetInChildren<T>(search)) return match;
        }
        return nullptr;
    }

    /// Every `T` on this node and below it, depth first.
    template <class T>
    std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> matches;
        Collect(matches, search);
        return matches;
    }

    /// This node and all below it, inactive ones included, depth first.
    std::vector<Node*> Subtree();

    std::string Name;
    Vector2 Position{0, 0};
    Vector2 Scale{1, 1};             ///< Negative mirrors.
    float Rotation = 0;              ///< Degrees, anticlockwise.
    float Z = 0;                     ///< Only kept: sorting layers and orders decide what is in front.
    bool HiddenFromCameras = false;  ///< With all below it; `DrawSubtree` of this node still draws them.

private:
    friend class Behaviour;
    friend class Scene;

    template <class T>
    void Collect(std::vector<T*>& matches, Search search) const {
        for (const auto& behaviour : m_Behaviours) {
            if (auto* match = dynamic_cast<T*>(behaviour.get())) matches.push_back(match);
        }
        for (const auto& child : m_Children) {
            if (child->IsFoundBy(search)) child->Collect(matches, search);
        }
    }

    bool IsFoundBy(Search search) const { return m_Active || search == Search::IncludeInactive; }
    std::shared_ptr<Node> Copy() const;
    Node& Adopt(std::shared_ptr<Node> child);
    std::shared_ptr<Node> LeaveParent();
    void PlaceInWorld(const Affine& localToWorld, const Node& parent);
    void InheritState();
    void RefreshBehaviours();
    void RequireAlive() const;

    Scene* m_Scene = nullptr;
    Node* m_Parent = nullptr;
    std::vector<std::shared_ptr<Node>> m_Children;
    std::vector<std::shared_ptr<Behaviour>> m_Behaviours;
    bool m_Active = true;
    bool m_ActiveInScene = false;
    bool m_Destroyed = false;
};

}  // namespace tavro
