#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/assets/asset.h"

namespace tavro {

class Engine;
class Node;

/// A tree of nodes, read from JSON, to make copies of.
class Prefab : public Asset {
public:
    Prefab(const std::string& name, std::string_view json, Engine& engine);

    /// A new copy under `parent`. It holds the assets that it uses, and may outlive the prefab.
    Node& Instantiate(Node& parent) const;

    const Node& Template() const { return *m_Template; }

private:
    std::shared_ptr<Node> m_Template;
};

}  // namespace tavro
