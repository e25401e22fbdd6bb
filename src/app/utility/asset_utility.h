#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tavro {

class WidgetGroup;

/// The name in the resource packs of each kind of asset. Published content is laid out to match.
class AssetUtility {
public:
    static std::string GetFontAsset(std::string_view assetName, std::string_view ext);

    static std::string GetBackgroundAsset(std::string_view assetName);
    static std::string GetHeroAsset(std::string_view assetName);
    static std::string GetEnemyAsset(std::string_view assetName);
    static std::string GetBulletAsset(std::string_view assetName);
    static std::string GetPropAsset(std::string_view assetName);
    static std::string GetPlayerAsset(std::string_view assetName);
    static std::string GetDragonAsset(std::string_view assetName);
    static std::string GetWingmanAsset(std::string_view assetName);
    static std::string GetUIEffectAsset(std::string_view assetName);
    static std::string GetUIEffectPreAsset(std::string_view assetName);
    static std::string GetEffectAsset(std::string_view folder, std::string_view assetName);
    static std::string GetTimelineAsset(std::string_view timelineName);

    static std::string GetFGUIDescAsset(std::string_view packageName);
    static std::string GetFGUIResAsset(std::string_view packageName, std::string_view assetName);
    static std::string GetDataTableJsonAsset(std::string_view path);
    static std::string GetDataTableBytesAsset(std::string_view path);
    static std::string GetGameConfigAsset(std::string_view folder, std::string_view assetName);

    static std::string GetSpineAsset(std::string_view folder, std::string_view assetName);
    static std::string GetImage(std::string_view folder, std::string_view assetName);
    static std::string GetImage(std::string_view assetName);
    static std::string GetSprite(std::string_view folder, std::string_view assetName);
    static std::string GetSprite(std::string_view assetName);
    static std::string GetUIImage(std::string_view folder, std::string_view assetName);
    static std::string GetLoginImagePath(std::string_view name);
    static std::string GetVideo(std::string_view folder, std::string_view assetName);
    static std::string GetCriVideo(std::string_view folder, std::string_view assetName);
    static std::string GetVolumeProfile(std::string_view fileName);

    /// The hot-update code and its tables: as shipped, and where a developer's own build of them lies.
    static std::string GetGameDLLByteAsset() { return "Assets/GameMain/GameDLL/Game.txt"; }
    static std::string GetConfigDLLByteAsset() { return "Assets/GameMain/GameDLL/Config.txt"; }
    static std::string GetGameDLLEditorAsset(bool runtime) { return EditorAsset("Game.dll", runtime); }
    static std::string GetGamePDBEditorAsset(bool runtime) { return EditorAsset("Game.pdb", runtime); }
    static std::string GetConfigDLLEditorAsset(bool runtime) { return EditorAsset("Config.dll", runtime); }

    /// With `isLanguage`, the overview of the player's language where that has one of its own.
    static std::string GetGameConfigOverviewAsset(std::string_view assetName, bool isLanguage);
    /// An address on the resource server, unless resources are read in place.
    static std::string GetOnlineVideo(std::string_view folder, std::string_view assetName);
    /// A path on this machine, or an empty text when the packs lack the picture.
    static std::string GetSharePath(std::string_view name);

    /// A new widget of a package that ships with the program, and so works before any resource does.
    static std::shared_ptr<WidgetGroup> GetDefaultPackageGObject(const std::string& packageName,
                                                                 const std::string& objName);

private:
    static std::string EditorAsset(std::string_view fileName, bool runtime);
};

}  // namespace tavro
