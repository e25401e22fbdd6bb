#pragma once

#include <string>

#include "platform/framework/app_component.h"

namespace tavro {

/// The language that translated assets are taken in.
class LanguageComponent : public AppComponent {
public:
    bool Enable = false;
    std::string FixedLanguage;
    std::string Language;
};

}  // namespace tavro
