/*
 * Hands out event ids from a shared counter, starting at 1.
 */
#include "platform/framework/event_args.h"

namespace tavro {

int32_t EventArgs::NewEventId() {
    static int32_t lastId = 0;
    return ++lastId;
}

}  // namespace tavro
