/*
 * Allocates and frees the counter that copies of a pin share.
 */
#include "fight/framework/ref.h"

namespace tavro {

Pin Pin::Create() {
    Pin pin;
    pin.m_Holders = new uint32_t(1);
    return pin;
}

void Pin::FreeCount() { delete m_Holders; }

}  // namespace tavro
