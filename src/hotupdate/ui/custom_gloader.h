#pragma once

#include "platform/ui/widgets/picture_loader.h"

namespace tavro {

/// A picture loader that goes through the resource manager, and fires `CustomGLoaderSuccessEventArgs` when its picture
/// is in. An answer that comes after it was disposed or given another address is dropped.
class CustomGLoader final : public PictureLoader {
private:
    void LoadExternal() override;
};

}  // namespace tavro
