/*
 * Turns the JSON text of a package into a UiPackage. Read parses the text and passes the document
 * to ReadItems, which walks its sections and has ReadFont build the fonts. Pictures and sounds are
 * fetched through the callbacks in PackageFiles while the sections are walked, so one bad
 * reference fails the whole package and no half-read one is returned.
 */
#include "platform/ui/packages/ui_package.h"

#include "platform/ui/packages/package_values.h"
#include "platform/ui/text/text_layout.h"

namespace tavro {
namespace {

char32_t OneCharacter(const std::string& text) {
    // Characters are counted after decoding, so a letter of several UTF-8 bytes passes, while ""
    // and "ab" are refused.
    const std::u32string characters = DecodeUtf8(text);
    if (characters.size() != 1) throw DataError("'{0}' is not one character", text);
    return characters.front();
}

UiFont ReadFont(const Json& entry, const PackageFiles& files) {
    UiFont font;
    TextStyle& style = font.Style;
    // Each fallback is the field's own initial value, so a key left out keeps what TextStyle
    // starts with.
    style.Size = ReadPackageField(entry, "FontSize", style.Size);
    style.Color = ReadPackageField(entry, "Color", style.Color);
    style.StrokeWidth = ReadPackageField(entry, "StrokeWidth", style.StrokeWidth);
    style.StrokeColor = ReadPackageField(entry, "StrokeColor", style.StrokeColor);
    for (const auto& [character, reference] : PackageSection(entry, "Glyphs").items()) {
        font.Glyphs[OneCharacter(character)] = files.LoadSprite(FromJsonValue<std::string>(reference, character));
    }
    for (const auto& [character, other] : PackageSection(entry, "Substitutes").items()) {
        // Both sides must be one character, as the map goes from character to character.
        font.Substitutes[OneCharacter(character)] = OneCharacter(FromJsonValue<std::string>(other, character));
    }
    return font;
}

UiPackage ReadItems(const Json& document, const PackageFiles& files) {
    if (!document.is_object()) throw DataError("it must be an object");
    UiPackage package;
    for (const auto& [name, entry] : PackageSection(document, "Widgets").items()) {
        package.Widgets[name] = std::make_shared<Json>(entry);
    }
    for (const auto& [name, reference] : PackageSection(document, "Sprites").items()) {
        package.Sprites[name] = files.LoadSprite(FromJsonValue<std::string>(reference, name));
    }
    for (const auto& [name, entry] : PackageSection(document, "Fonts").items()) {
        package.Fonts[name] = std::make_shared<UiFont>(ReadFont(entry, files));
    }
    for (const auto& [name, reference] : PackageSection(document, "Sounds").items()) {
        package.Sounds[name] = files.LoadSound(FromJsonValue<std::string>(reference, name));
    }
    return package;
}

}  // namespace

UiPackage UiPackage::Read(const std::string& name, std::string_view json, const PackageFiles& files) {
    try {
        return ReadItems(ParseJson(json), files);
    } catch (const Error& error) {
        // An Error from the parser, a section or a callback leaves here as a DataError, with the
        // package's name in front of its text.
        throw DataError("UI package '{0}': {1}", name, error.what());
    }
}

}  // namespace tavro
