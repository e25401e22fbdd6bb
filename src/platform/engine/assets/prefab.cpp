/*
 * The JSON is turned once into a template tree of nodes, depth first, and each instance is a clone
 * of that tree. Every step carries the path of its JSON value along, so that an error can say
 * where in the prefab it arose.
 */
#include "platform/engine/assets/prefab.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/scene/behaviour_data.h"
#include "platform/engine/scene/node.h"

namespace tavro {

struct NodeEntry {
    std::string Name;
    bool Active = true;
    Vector2 Position{0, 0};
    float Rotation = 0;
    Vector2 Scale{1, 1};
};
TAVRO_RECORD(NodeEntry, Name, Active, Position, Rotation, Scale);

struct BehaviourEntry {
    std::string Type;
    bool Enabled = true;
};
TAVRO_RECORD(BehaviourEntry, Type, Enabled);

namespace {

/// Calls `visit` with each item of the list under `key`, if there is one, and the item's path.
void ForEachItem(const Json& json, const std::string& path, const std::string& key, const auto& visit) {
    const auto list = json.find(key);
    if (list == json.end()) return;
    // The root's path is empty and gets no dot. A nested item reads "Children[0].Behaviours[1]".
    const std::string listPath = path.empty() ? key : path + "." + key;
    if (!list->is_array()) throw DataError("{0} must be a list", listPath);
    for (size_t i = 0; i < list->size(); ++i) visit((*list)[i], Format("{0}[{1}]", listPath, i));
}

void BuildNode(Node& node, const Json& json, const std::string& path, const std::string& prefabName, Engine& engine) {
    const auto entry = FromJsonValue<NodeEntry>(json, path);
    // A node without a name keeps the one it was made with: the file's stem for the root, so
    // "hero" for "Ships/hero.prefab", and an empty one for a child.
    if (!entry.Name.empty()) node.Name = entry.Name;
    node.SetActive(entry.Active);
    node.Position = entry.Position;
    node.Rotation = entry.Rotation;
    node.Scale = entry.Scale;

    ForEachItem(json, path, "Behaviours", [&](const Json& item, const std::string& itemPath) {
        // The behaviour's constructor gets the whole item, so its own fields stand beside `Type`
        // and `Enabled`. It runs before the node's children are built and cannot count on them.
        const BehaviourData data{item, itemPath, prefabName, engine.Assets};
        const auto behaviour = data.As<BehaviourEntry>();
        node.Attach(engine.BehaviourTypes.Make(behaviour.Type, data)).SetEnabled(behaviour.Enabled);
    });
    ForEachItem(json, path, "Children", [&](const Json& item, const std::string& itemPath) {
        BuildNode(node.AddChild(""), item, itemPath, prefabName, engine);
    });
}

}  // namespace

Prefab::Prefab(const std::string& name, std::string_view json, Engine& engine)
    : m_Template(std::make_shared<Node>(std::filesystem::path(name).stem().string())) {
    BuildNode(*m_Template, ParseJson(json), "", name, engine);
}

Node& Prefab::Instantiate(Node& parent) const { return m_Template->CloneInto(parent); }

}  // namespace tavro
