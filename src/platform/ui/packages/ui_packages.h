#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/json.h"
#include "platform/engine/assets/texture.h"
#include "platform/ui/widget_group.h"

namespace tavro {

class AudioClip;
class Engine;
struct UiFont;
struct UiHooks;
struct UiPackage;

/// The packages that have been added: named sets of widgets, sprites, fonts and sounds, read from JSON.
/// An item of one has the address "ui://Package/Item".
class UiPackages {
public:
    UiPackages(Engine& engine, const UiHooks& hooks) : m_Engine(engine), m_Hooks(hooks) {}

    static bool IsItemUrl(std::string_view url) { return url.starts_with("ui://"); }

    /// Adds a package in place of any of that name. Its files are loaded at once, relative to `assetName`.
    void Add(const std::string& name, std::string_view json, const std::string& assetName = "");

    /// Adds the package that is that asset of the content.
    void AddFromAsset(const std::string& name, const std::string& assetName);

    /// Adds "BuiltIn/<name>.json" of the engine's data folder, unless a package of that name is there already.
    void AddBuiltIn(const std::string& name);

    bool Has(const std::string& name) const { return m_Packages.contains(name); }

    /// Widgets made from it live on.
    void Remove(const std::string& name);
    void RemoveAll();

    /// Empty when there is no such item.
    std::string ItemUrl(const std::string& package, const std::string& item) const;

    /// A new tree of widgets. Raises a DataError when the item is missing, malformed or no group.
    std::shared_ptr<WidgetGroup> Create(const std::string& package, const std::string& item) const;
    std::shared_ptr<WidgetGroup> Create(std::string_view url) const;

    /// Each is null when there is no such item.
    const Json* FindWidget(std::string_view url) const;
    const Sprite* FindSprite(std::string_view url) const;
    std::shared_ptr<const UiFont> FindFont(std::string_view url) const;
    std::shared_ptr<AudioClip> FindSound(std::string_view url) const;

private:
    template <class Item>
    const Item* Find(std::string_view url, std::map<std::string, Item> UiPackage::* items) const;
    void Install(const std::string& name, UiPackage package);

    Engine& m_Engine;
    const UiHooks& m_Hooks;
    std::map<std::string, std::shared_ptr<const UiPackage>> m_Packages;
};

}  // namespace tavro
