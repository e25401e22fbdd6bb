#pragma once

#include <string>

#include "platform/ui/widget_group.h"

namespace tavro {

/// A group whose text and icon are those of its children "title" and "icon". It may lack either.
class Label : public WidgetGroup {
public:
    std::string Text() const override;
    void SetText(const std::string& text) override;
    std::string Icon() const override;
    void SetIcon(const std::string& url) override;

private:
    Widget* Part(std::string_view name) const;
};

}  // namespace tavro
