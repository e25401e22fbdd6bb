/*
 * Switches the page after a range check, and signals only a real change, once it is stored.
 */
#include "platform/ui/page_controller.h"

#include "core/error.h"

namespace tavro {

void PageController::SetPage(int32_t page) {
    if (page < 0 || page >= PageCount) throw OutOfRangeError("the controller '{0}' has no page {1}", Name, page);
    if (std::exchange(m_Page, page) != page) PageChanged.Raise(page);
}

}  // namespace tavro
