#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/signal.h"

namespace tavro {

/// A numbered state of a group. Its package says how each page shows, places and colours the group's widgets.
class PageController {
public:
    PageController(std::string name, int32_t pageCount) : Name(std::move(name)), PageCount(pageCount) {}

    int32_t Page() const { return m_Page; }

    /// Raises an OutOfRangeError for a page that it lacks.
    void SetPage(int32_t page);

    const std::string Name;
    const int32_t PageCount;
    Signal<int32_t> PageChanged;

private:
    int32_t m_Page = 0;
};

}  // namespace tavro
