/*
 * Gives scripts the engine: its clock, input, random numbers and coroutines, its assets, the tree
 * of nodes and the behaviours on them. Calls that add, move or destroy nodes pass through small
 * functions here, which check depth or ownership and raise an ArgumentError before the tree
 * changes. BindEngine runs the four binders in turn, and OwnNode is declared in the header for
 * other binders to use.
 */
#include "app/game_entry.h"
#include "core/checked.h"
#include "hotupdate/bindings/bindings.h"
#include "hotupdate/bindings/listener.h"
#include "platform/engine/animation/sequencer.h"
#include "platform/engine/animation/skeleton.h"
#include "platform/engine/assets/prefab.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/node.h"
#include "presentation/video_component.h"

namespace tavro {
namespace {

// Asked for again on each call, so that no bound function keeps a reference to an engine.
Engine& TheEngine() { return Engine::Current(); }

// The key's number is tested as an index into the list of enumerators, so the keys have to be
// numbered from 0 without gaps. The test is here because a script may pass a number that matches
// no key.
Key Checked(Key key) {
    if (!HasIndex(DescribeEnum<Key>().Enumerators, ToInt(key))) throw ArgumentError("there is no key {0}", key);
    return key;
}

/// A node or a behaviour can be used until it is destroyed.
template <class T>
ScriptHold HoldUntilDestroyed(T& object) {
    // The shared pointer keeps a destroyed object's memory, so the test can still read IsDestroyed
    // through its plain reference. The two belong together: without the pointer, the reference
    // could dangle.
    return {object.shared_from_this(), [&object] { return !object.IsDestroyed(); }};
}

/// What scripts know as the root of the scene.
Node& ScriptRoot() {
    constexpr const char* name = "HotUpdate";
    // Made on first use and found by name after that, so no pointer is kept that could go stale.
    Node* const root = TheEngine().Root().Find(name);
    return root ? *root : TheEngine().Root().AddChild(name);
}

// The task owns its adapter and takes one MoveNext per call, until that gives false. What the
// enumerator yields is not read, so yielding a number causes no delay. A value that is no table
// raises a ScriptError at once, while a table without MoveNext ends on its first step.
Scheduler::TaskId StartCoroutine(const ScriptValue& enumerator) {
    return TheEngine().Scheduler.StartRoutine([routine = CoroutineAdapter(enumerator)]() mutable {
        if (routine.MoveNext()) return true;
        routine.Dispose();
        return false;
    });
}

// Counts levels, the node's own included: a leaf gives 1, and a node with a child and a grandchild
// gives 3.
int HeightOf(const Node& node) {
    int below = 0;
    for (const auto& child : node.Children()) below = std::max(below, HeightOf(*child));
    return below + 1;
}

Node& AddChild(Node& parent, std::string name) {
    // The new node is one level. Below a parent on level 199 it fits, as 1 + 199 = 200; below one
    // on level 200 it makes 201 and raises.
    RequireRoomBelow(parent, 1);
    return parent.AddChild(std::move(name));
}

void SetParent(Node& node, Node& parent) {
    // The whole branch moves with the node, so its height counts: a branch 51 high does not fit
    // below a parent on level 150.
    RequireRoomBelow(parent, HeightOf(node));
    OwnNode(node).SetParent(parent);
}

Node& InstantiatePrefab(const Prefab& prefab, Node& parent) {
    // Measured on the template, so a prefab that is too tall is refused before any copy of it is
    // made.
    RequireRoomBelow(parent, HeightOf(prefab.Template()));
    return prefab.Instantiate(parent);
}

void BindRun(ScriptDomain& domain) {
    domain.Bind<Engine>("Engine")
        .StaticProperty("Root", &ScriptRoot)
        .StaticProperty("ApplicationVersion", [] { return TheEngine().Settings.ApplicationVersion; })
        .StaticProperty("PersistentFolder", [] { return TheEngine().Settings.PersistentFolder.string(); })
        .StaticProperty("ScreenSize", [] { return TheEngine().Screen.Size(); })
        .Static("Restart", [] { TheEngine().RequestRestart(); })
        .Static("Quit", [] { TheEngine().RequestQuit(); })
        .Static("RandomRange", [](int32_t min, int32_t max) { return TheEngine().Random.Range(min, max); })
        .Static("RandomRange", [](float min, float max) { return TheEngine().Random.Range(min, max); })
        .Static("StartCoroutine", &StartCoroutine)
        .Static("StopCoroutine", [](Scheduler::TaskId id) { TheEngine().Scheduler.Cancel(id); });

    // Getters alone are bound, so a script can read the clock but not change Scale through it.
    domain.Bind<FrameTime>("Time")
        .StaticProperty("Scale", [] { return TheEngine().Time.Scale; })
        .StaticProperty("Delta", [] { return TheEngine().Time.Delta; })
        .StaticProperty("UnscaledDelta", [] { return TheEngine().Time.UnscaledDelta; })
        .StaticProperty("Elapsed", [] { return TheEngine().Time.Elapsed; })
        .StaticProperty("UnscaledElapsed", [] { return TheEngine().Time.UnscaledElapsed; })
        .StaticProperty("FrameCount", [] { return TheEngine().Time.FrameCount; });

    domain.Bind<Input>("Input")
        .Static("WentDown", [](Key key) { return TheEngine().Input.WentDown(Checked(key)); })
        .Static("WentUp", [](Key key) { return TheEngine().Input.WentUp(Checked(key)); })
        .StaticProperty("PointerPosition", [] { return TheEngine().Input.PointerPosition; })
        .StaticProperty("TouchCount", [] { return TheEngine().Input.Touches().size(); });

    domain.BindEnums<Key, TimeKind>();
    domain.Bind<Listener>("Listener").Method("Remove", &Listener::Remove);
}

void BindAssets(ScriptDomain& domain) {
    domain.Bind<Asset>("Asset").Property("Name", &Asset::Name);
    // The lambda returns by value, so a script gets a copy of the member and cannot change the
    // asset through it.
    domain.Bind<BytesAsset>("BytesAsset").Base<Asset>().Property("Bytes", [](const BytesAsset& asset) {
        return asset.Bytes;
    });
    domain.Bind<Texture>("Texture").Base<Asset>().Property("Size", &Texture::Size);
    domain.Bind<Prefab>("Prefab").Base<Asset>().Method("Instantiate", &InstantiatePrefab);
}

// Parent lets a script climb to nodes above its own root. That is why moving and destroying go
// through SetParent and OwnNode and not straight to the node's methods.
void BindNode(ScriptDomain& domain) {
    domain.Bind<Node>("Node")
        .Hold(HoldUntilDestroyed<Node>)
        .Property("Name", &Node::Name)
        .Field("Position", &Node::Position)
        .Field("Scale", &Node::Scale)
        .Field("Rotation", &Node::Rotation)
        .Property("WorldPosition", &Node::WorldPosition, &Node::SetWorldPosition)
        .Property("Active", &Node::IsActive, &Node::SetActive)
        .Property("Parent", &Node::Parent, &SetParent)
        .Property("Skeleton", [](Node& node) { return node.GetInChildren<Skeleton>(); })
        .Property("Sequencer", [](Node& node) { return node.GetInChildren<Sequencer>(); })
        .Method("AddChild", &AddChild)
        .Method("Find", &Node::Find)
        .Method("Destroy", [](Node& node) { OwnNode(node).Destroy(); });
}

void BindBehaviours(ScriptDomain& domain) {
    domain.Bind<Behaviour>("Behaviour")
        .Hold(HoldUntilDestroyed<Behaviour>)
        .Property("Node", &Behaviour::Owner)
        .Property("Enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled);

    domain.Bind<Camera>("Camera")
        .Base<Behaviour>()
        .Property("HalfExtent", &Camera::HalfExtent)
        .Method("WorldToScreen", &Camera::WorldToScreen)
        .Method("ScreenToWorld", &Camera::ScreenToWorld);

    domain.Bind<Skeleton>("Skeleton")
        .Base<Behaviour>()
        .Field("Color", &Skeleton::Color)
        .Method("HasAnimation", &Skeleton::HasAnimation)
        .Method("SetSkin", &Skeleton::SetSkin)
        .Method("Play", [](Skeleton& self, const std::string& clip, bool loop) { self.Track.Play(clip, {loop}); })
        .Method("Append", [](Skeleton& self, const std::string& clip, bool loop) { self.Track.Append(clip, {loop}); })
        .Method("OnEvent", ListenTo(&Skeleton::EventReached));

    domain.Bind<Sequencer>("Sequencer")
        .Base<Behaviour>()
        .Property("IsPlaying", &Sequencer::IsPlaying)
        .Property("Time", &Sequencer::Time)
        .Property("Duration", &Sequencer::Duration)
        .Method("Play", &Sequencer::Play)
        .Method("Pause", &Sequencer::Pause)
        .Method("Stop", &Sequencer::Stop)
        .Method("OnFinished", ListenTo(&Sequencer::Finished));
}

}  // namespace

Node& OwnNode(Node& node) {
    const Node* const root = &ScriptRoot();
    // The climb starts at the parent, so Engine.Root and the video's scene node are themselves
    // refused. For Engine.Root/A/B, B climbs to A and then to the root, and is returned; a node
    // whose ancestors include neither runs out of parents and raises.
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        if (above == root || above == GameEntry::Video->SceneNode) return node;
    }
    throw ArgumentError("the node '{0}' is not below Engine.Root", node.Name);
}

void BindEngine(ScriptDomain& domain) {
    BindRun(domain);
    BindAssets(domain);
    BindNode(domain);
    BindBehaviours(domain);
}

}  // namespace tavro
