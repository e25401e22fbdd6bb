#pragma once

#include <functional>
#include <memory>

#include "core/enum.h"

namespace tavro {

class WidgetGroup;

/// The pages of the confirm window. WrongKey is Retry for resources that the trusted key did not sign.
TAVRO_ENUM(ConfirmType, Retry = 0, UpdateGame = 1, Restart = 2, WrongKey = 3);

/// The start-up's confirm window, with its one button. Make it with `make_shared`: once shown, it lasts until that
/// button is pressed, whether or not anyone holds it.
class UIConfigure : public std::enable_shared_from_this<UIConfigure> {
public:
    /// The button calls `callback`, if there is one, and then removes the window.
    void Show(std::function<void()> callback, ConfirmType type);
    void Remove();

private:
    static std::shared_ptr<WidgetGroup> Create();

    std::weak_ptr<WidgetGroup> m_ConfigureLayer;  ///< The root owns it, and its button owns this.
};

}  // namespace tavro
