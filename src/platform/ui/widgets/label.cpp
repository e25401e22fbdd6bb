/*
 * Passes text and icon on to the children named for them; where one is missing, reading gives an
 * empty string and writing does nothing.
 */
#include "platform/ui/widgets/label.h"

namespace tavro {

std::string Label::Text() const {
    const Widget* title = Part("title");
    return title ? title->Text() : "";
}

void Label::SetText(const std::string& text) {
    if (Widget* title = Part("title")) title->SetText(text);
}

std::string Label::Icon() const {
    const Widget* icon = Part("icon");
    return icon ? icon->Icon() : "";
}

void Label::SetIcon(const std::string& url) {
    if (Widget* icon = Part("icon")) icon->SetIcon(url);
}

Widget* Label::Part(std::string_view name) const {
    // Looks at direct children only, and the one furthest back wins if names repeat.
    for (const auto& child : Children()) {
        if (child->Name == name) return child.get();
    }
    return nullptr;
}

}  // namespace tavro
