#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace tavro {

class UiPackages;
class Widget;
class WidgetGroup;
struct UiHooks;

/// Makes widgets from their entries in packages. An error names the way to the entry that caused it.
class WidgetBuilder {
public:
    WidgetBuilder(const UiPackages& packages, const UiHooks& hooks) : m_Packages(packages), m_Hooks(hooks) {}

    std::shared_ptr<Widget> BuildItem(std::string_view url);

private:
    std::shared_ptr<Widget> Build(const Json& entry, std::string_view label);
    std::shared_ptr<Widget> MakeOfType(const std::string& type) const;
    void AddChildren(WidgetGroup& group, const Json& entry);

    const UiPackages& m_Packages;
    const UiHooks& m_Hooks;
    std::vector<std::string> m_Building;  ///< The chain of items that use one another.
};

}  // namespace tavro
