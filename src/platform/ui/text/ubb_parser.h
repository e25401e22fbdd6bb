#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavro {

/// "[name]", "[name=attribute]" or "[/name]".
struct UbbTag {
    std::string Name;
    std::string Attribute;
    bool IsEnd = false;
};

/// Turns UBB markup into HTML. It knows b, i, u, color, size, url and img; other tags stay as they are written.
class UbbParser {
public:
    /// Answers the HTML for a tag, or none to leave the tag as it is.
    using Handler = std::function<std::optional<std::string>(const UbbTag&)>;

    UbbParser();

    /// Tag names match in any letter case.
    void SetHandler(std::string_view tagName, Handler handler);

    /// A backslash before "[" makes it plain text.
    std::string Parse(std::string_view text) const;

private:
    std::optional<std::string> Translate(std::string_view insideBrackets) const;

    std::map<std::string, Handler> m_Handlers;
};

}  // namespace tavro
