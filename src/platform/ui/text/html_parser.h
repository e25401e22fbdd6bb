#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/geometry.h"

namespace tavro {

struct RichFormat {
    float Size = 32;
    tavro::Color Color{};

    bool operator==(const RichFormat&) const = default;
};

/// A run of text in one format, or a picture as high as the text around it.
struct RichElement {
    std::string Text{};
    std::optional<std::string> ImageUrl{};
    RichFormat Format{};
};

/// Reads <font color size>, <img src>, <br> and the entities lt, gt, amp, quot, apos and nbsp. Other tags are
/// dropped, and whatever is no tag stays as text.
std::vector<RichElement> ParseHtml(std::string_view html, const RichFormat& format = {});

/// The texts of the elements, joined.
std::string PlainText(const std::vector<RichElement>& elements);

/// "#rrggbb" or "#rrggbbaa"; none for anything else.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace tavro
