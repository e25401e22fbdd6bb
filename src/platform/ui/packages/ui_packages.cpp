/*
 * Keeps the added packages by name and finds their items by address. The ways of adding a package
 * differ in where its files come from: each supplies its own PackageFiles callbacks, has
 * UiPackage::Read build the whole package, and hands it to Install. The lookups share Find, which
 * splits the address and searches the map for one kind of item. Create passes an address to a
 * WidgetBuilder, which calls back into FindWidget for the entries.
 */
#include "platform/ui/packages/ui_packages.h"

#include <filesystem>

#include "core/error.h"
#include "core/file.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_limits.h"
#include "platform/ui/packages/ui_package.h"
#include "platform/ui/packages/widget_builder.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

std::string UrlOf(const std::string& package, const std::string& item) { return Format("ui://{0}/{1}", package, item); }

/// The files that ship with the program lie side by side in one folder, which a name cannot lead out of.
std::string ReadBuiltIn(const Engine& engine, const std::string& fileName) {
    // Only the last part of the name is used: "icons/star.png" is read from "BuiltIn/star.png".
    return ReadFile(engine.Settings.DataFolder / "BuiltIn" / std::filesystem::path(fileName).filename(),
                    MostDataFileBytes);
}

template <class T>
std::shared_ptr<T> LoadBuiltIn(Engine& engine, const std::string& fileName) {
    // The cast yields null when the file decodes to something other than T, such as a picture
    // listed under "Sounds".
    auto asset = std::dynamic_pointer_cast<T>(engine.Assets.Decode(fileName, ReadBuiltIn(engine, fileName)));
    if (!asset) throw DataError("'{0}' is another kind of asset", fileName);
    return asset;
}

}  // namespace

void UiPackages::Add(const std::string& name, std::string_view json, const std::string& assetName) {
    AssetCache& assets = m_Engine.Assets;
    // The callbacks capture by reference, which holds because Read calls them before it returns
    // and does not keep them.
    const PackageFiles files{
        .LoadSprite = [&](const std::string& file) { return assets.LoadSprite(file, assetName); },
        .LoadSound = [&](const std::string& file) { return assets.Load<AudioClip>(assets.Resolve(assetName, file)); },
    };
    // Read finishes before Install starts, so when it throws, an earlier package of this name
    // stays in place.
    Install(name, UiPackage::Read(name, json, files));
}

void UiPackages::AddFromAsset(const std::string& name, const std::string& assetName) {
    // The pointer from Load lasts until the end of this statement, which keeps the bytes there
    // while Add parses them. The asset's name goes along as the base for the references inside.
    Add(name, m_Engine.Assets.Load<BytesAsset>(assetName)->Bytes, assetName);
}

void UiPackages::AddBuiltIn(const std::string& name) {
    // Checked before any file is read, so a package that was added under this name earlier wins.
    if (Has(name)) return;
    const PackageFiles files{
        .LoadSprite = [&](const std::string& file) { return Sprite::Whole(LoadBuiltIn<Texture>(m_Engine, file)); },
        .LoadSound = [&](const std::string& file) { return LoadBuiltIn<AudioClip>(m_Engine, file); },
    };
    Install(name, UiPackage::Read(name, ReadBuiltIn(m_Engine, name + ".json"), files));
}

void UiPackages::Install(const std::string& name, UiPackage package) {
    // Goes through Remove rather than overwriting the entry, so that the hook hears of the old
    // package's sounds.
    Remove(name);
    m_Packages[name] = std::make_shared<UiPackage>(std::move(package));
}

void UiPackages::Remove(const std::string& name) {
    // The package leaves the map before the hooks run, so a hook no longer finds it. The node
    // keeps it alive until the end, and with it the key, which is what `name` refers to when
    // RemoveAll calls.
    const auto removed = m_Packages.extract(name);
    if (removed.empty() || !m_Hooks.SoundDestroyed) return;
    for (const auto& [item, clip] : removed.mapped()->Sounds) m_Hooks.SoundDestroyed(clip);
}

// Starts from the first package each time, as Remove invalidates an iterator to the one it takes
// out.
void UiPackages::RemoveAll() {
    while (!m_Packages.empty()) Remove(m_Packages.begin()->first);
}

template <class Item>
const Item* UiPackages::Find(std::string_view url, std::map<std::string, Item> UiPackage::* items) const {
    if (!IsItemUrl(url)) return nullptr;
    const std::vector<std::string> names = Split(url.substr(url.find("//") + 2), '/');
    if (names.size() != 2 || !Has(names[0])) return nullptr;
    const std::map<std::string, Item>& candidates = *m_Packages.at(names[0]).*items;
    const auto item = candidates.find(names[1]);
    // Points into the package's own map, so it is good only until that package is removed or
    // replaced.
    return item == candidates.end() ? nullptr : &item->second;
}

std::string UiPackages::ItemUrl(const std::string& package, const std::string& item) const {
    const std::string url = UrlOf(package, item);
    // An item of any kind will do, so the address does not tell which kind it leads to.
    return FindWidget(url) || FindSprite(url) || FindFont(url) || FindSound(url) ? url : "";
}

std::shared_ptr<WidgetGroup> UiPackages::Create(const std::string& package, const std::string& item) const {
    return Create(UrlOf(package, item));
}

std::shared_ptr<WidgetGroup> UiPackages::Create(std::string_view url) const {
    // Each call has a builder of its own, so the chain that detects items using themselves starts
    // empty.
    auto group = std::dynamic_pointer_cast<WidgetGroup>(WidgetBuilder(*this, m_Hooks).BuildItem(url));
    if (!group) throw DataError("the widget '{0}' is no group", url);
    return group;
}

const Json* UiPackages::FindWidget(std::string_view url) const {
    const auto* entry = Find(url, &UiPackage::Widgets);
    return entry ? entry->get() : nullptr;
}

const Sprite* UiPackages::FindSprite(std::string_view url) const { return Find(url, &UiPackage::Sprites); }

// Shares ownership, so the font outlasts its package, unlike what FindWidget and FindSprite
// return.
std::shared_ptr<const UiFont> UiPackages::FindFont(std::string_view url) const {
    const auto* font = Find(url, &UiPackage::Fonts);
    return font ? *font : nullptr;
}

std::shared_ptr<AudioClip> UiPackages::FindSound(std::string_view url) const {
    const auto* clip = Find(url, &UiPackage::Sounds);
    return clip ? *clip : nullptr;
}

}  // namespace tavro
