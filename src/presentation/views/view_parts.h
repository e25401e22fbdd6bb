#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/node.h"

namespace tavro {

class Animator;

/// The children of a view that configuration rows name, by their paths. It remembers what it changes, so that the view
/// can go back to its pool as it came. A child that is missing is left out.
class ViewParts {
public:
    /// `root` still has the name of its prefab.
    explicit ViewParts(Node& root) : m_Root(root), m_PrefabName(root.Name) {}

    void SetActive(const std::string& path, bool active);
    /// Of every particle system below the child. What is in flight when they stop lives on.
    void SetEmitting(const std::string& path, bool emitting);
    void SetAnimating(const std::string& path, bool animating);

    /// Chooses the child that `Turn` turns. That is the root for an empty path, or one that leads nowhere.
    void SetTurningPart(const std::string& path);
    void Turn(float degrees) { m_Turning->Rotation = degrees; }

    /// Undoes every change.
    void Restore();

private:
    template <class T>
    struct Switch {
        T* Target;
        bool WasOn;
    };

    template <class T>
    static void Remember(std::vector<Switch<T>>& switches, T* target, bool isOn);

    Node& m_Root;
    std::string m_PrefabName;
    Node* m_Turning = &m_Root;
    float m_RestingRotation = m_Root.Rotation;
    std::vector<Switch<Node>> m_SwitchedNodes;
    std::vector<Switch<Animator>> m_SwitchedAnimators;
};

}  // namespace tavro
