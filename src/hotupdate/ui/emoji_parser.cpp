/*
 * Registers one common handler under a colon and each id or name, which writes the tag as an
 * image.
 */
#include "hotupdate/ui/emoji_parser.h"

#include "core/text.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

// The first character, the colon, is cut off and the rest lowercased: ":Smile" asks for the item
// "smile".
std::optional<std::string> OnEmojiTag(const UbbTag& tag) {
    const std::string url = Ui::Current().Packages.ItemUrl("Chat", ToLower(tag.Name.substr(1)));
    return Format("<img src='{0}' width='100%' height='100%'/>", url);
}

}  // namespace

EmojiParser& EmojiParser::inst() {
    static EmojiParser shared;
    return shared;
}

void EmojiParser::SetEmojiHandlers(const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) SetHandler(Format(":{0}", id), OnEmojiTag);
}

void EmojiParser::SetEmojiHandlers(const std::vector<std::string>& names) {
    for (const std::string& name : names) SetHandler(":" + name, OnEmojiTag);
}

}  // namespace tavro
