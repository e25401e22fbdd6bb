#pragma once

#include "hotupdate/adapters/script_adapters.h"
#include "platform/engine/geometry_records.h"
#include "platform/script/script_domain.h"

// What scripts can reach of the program; docs/scripting.md is the guide to it.
// Include this wherever a value crosses to or from the hot-update script, so that it crosses the same way everywhere.

namespace tavro {

class Node;

class ILRuntimeHelper {
public:
    /// Binds every area below.
    static void InitILRuntime(ScriptDomain& domain);
};

// The areas, each in a file of its own.
void BindValues(ScriptDomain& domain);
void BindJson(ScriptDomain& domain);
void BindEngine(ScriptDomain& domain);
void BindUi(ScriptDomain& domain);
void BindFramework(ScriptDomain& domain);
void BindNetwork(ScriptDomain& domain);
void BindFight(ScriptDomain& domain);
void BindFightWorld(ScriptDomain& domain);
void BindPresentation(ScriptDomain& domain);
void BindEvents(ScriptDomain& domain);
void BindShell(ScriptDomain& domain);
void BindSdk(ScriptDomain& domain);
void BindHost(ScriptDomain& domain);

/// The application keeps plain pointers to its own nodes, so a script may move or destroy only those below its
/// `Engine.Root`, and its cut-scenes. Raises an ArgumentError for any other.
Node& OwnNode(Node& node);

/// Trees of nodes and of widgets are walked by recursion, so a script may make them only so deep. Raises an
/// ArgumentError unless `height` more levels fit below `parent`.
template <class Branch>
void RequireRoomBelow(const Branch& parent, int height) {
    constexpr int maxDepth = 200;
    int depth = height;
    for (const Branch* above = &parent; above; above = above->Parent()) ++depth;
    if (depth > maxDepth) throw ArgumentError("the tree would be more than {0} deep", maxDepth);
}

/// A script's message is a table. It goes into an adapter on its way in, and comes back out as the same table.
template <>
struct ScriptConverter<std::shared_ptr<IMessage>> {
    static constexpr bool HasNull = true;
    static bool Accepts(const ScriptStack& stack, int index) { return stack.KindAt(index) == ScriptKind::Table; }
    static std::shared_ptr<IMessage> Read(ScriptStack& stack, int index) {
        if (!Accepts(stack, index)) stack.Refuse(index, "a message");
        return std::make_shared<IMessageAdapter>(stack.ReadValue(index));
    }
    static void Push(ScriptStack& stack, const std::shared_ptr<IMessage>& message) {
        const auto* adapter = dynamic_cast<const IMessageAdapter*>(message.get());
        adapter ? stack.PushValue(adapter->ILInstance) : PushNativeObject(stack, message.get(), message);
    }
};

}  // namespace tavro
