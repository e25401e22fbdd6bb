/*
 * Scans the text once and swaps each tag that has a handler for what the handler answers; the rest
 * is copied character by character. The built-in handlers are set the same way as a caller's, so a
 * later one for the same name replaces them. The output is not scanned again.
 */
#include "platform/ui/text/ubb_parser.h"

#include <utility>

#include "core/text.h"

namespace tavro {
namespace {

/// For a tag that becomes `start`, with its attribute in place of "{0}", and whose end tag becomes `end`.
UbbParser::Handler Becomes(std::string start, std::string end) {
    return [start = std::move(start), end = std::move(end)](const UbbTag& tag) {
        // A quote in the attribute is written as an entity, since it would end the HTML attribute
        // early.
        return tag.IsEnd ? end : ReplaceAll(start, "{0}", ReplaceAll(tag.Attribute, "\"", "&quot;"));
    };
}

UbbTag ReadTag(std::string_view text) {
    if (text.starts_with('/')) return {std::string(text.substr(1)), "", true};
    // Only the first "=" separates, so "url=p?a=1" has the attribute "p?a=1".
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {std::string(text), "", false};
    return {std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)), false};
}

}  // namespace

UbbParser::UbbParser() {
    SetHandler("b", Becomes("<b>", "</b>"));
    SetHandler("i", Becomes("<i>", "</i>"));
    SetHandler("u", Becomes("<u>", "</u>"));
    SetHandler("color", Becomes(R"(<font color="{0}">)", "</font>"));
    SetHandler("size", Becomes(R"(<font size="{0}">)", "</font>"));
    SetHandler("url", Becomes(R"(<a href="{0}">)", "</a>"));
    // The text between the two tags lands inside the src attribute.
    SetHandler("img", Becomes(R"(<img src=")", R"("/>)"));
}

void UbbParser::SetHandler(std::string_view tagName, Handler handler) {
    m_Handlers[ToLower(tagName)] = std::move(handler);
}

std::string UbbParser::Parse(std::string_view text) const {
    std::string html;
    while (!text.empty()) {
        if (text.starts_with("\\[")) {
            // Only the backslash goes here; the bracket is copied below without being tried as a
            // tag.
            text.remove_prefix(1);
        } else if (text.starts_with('[')) {
            // In "[a [b]" the first bracket meets another "[" before a "]", so it is copied and
            // "[b]" is still read.
            const size_t end = text.find_first_of("[]", 1);
            const bool isClosed = end != std::string_view::npos && text[end] == ']';
            if (const auto translated = isClosed ? Translate(text.substr(1, end - 1)) : std::nullopt) {
                html += *translated;
                text.remove_prefix(end + 1);
                continue;
            }
        }
        html += text.front();
        text.remove_prefix(1);
    }
    return html;
}

std::optional<std::string> UbbParser::Translate(std::string_view insideBrackets) const {
    const UbbTag tag = ReadTag(insideBrackets);
    const auto handler = m_Handlers.find(ToLower(tag.Name));
    return handler == m_Handlers.end() ? std::nullopt : handler->second(tag);
}

}  // namespace tavro
