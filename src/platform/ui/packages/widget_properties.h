#pragma once

#include <string_view>

#include "core/json.h"

namespace tavro {

class Widget;

/// Sets a property as a package would: "X", "Visible", "Text", "Value", "Fill" and so on (docs/content.md has them
/// all). Raises a DataError for one that this kind of widget lacks, or a value that does not fit.
void SetWidgetProperty(Widget& widget, std::string_view name, const Json& value);

}  // namespace tavro
