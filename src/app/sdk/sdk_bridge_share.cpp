/*
 * Works out which part of the screen a share covers and shows a preview of it. A screenshot share
 * carries its rectangle as text, which is parsed and then moved from design coordinates to the
 * device's safe area; a widget share uses the widget's own bounds. `ShowShareRect` then builds an
 * overlay with either the picture or the frame, and passes the share's extra data back when the
 * player clicks the mask.
 */
#include <charconv>
#include <glm/common.hpp>
#include <limits>

#include "app/game_entry.h"
#include "app/sdk/sdk_bridge.h"
#include "app/sdk/sdk_component.h"
#include "core/checked.h"
#include "core/log.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

constexpr Vector2 DesignSize{1080, 1920};

/// For each anchor code, how much of the room beyond the design size lies before the rectangle.
constexpr Vector2 AnchorShares[] = {
    {0.5f, 0.5f},  // centre
    {0.5f, 0},     // top
    {0.5f, 1},     // bottom
    {0, 0.5f},     // left
    {1, 0.5f},     // right
    {0, 0},        // top left
    {1, 0},        // top right
    {0, 1},        // bottom left
    {1, 1},        // bottom right
};

/// A rectangle in the design's coordinates, and what it keeps to on a screen of another shape.
struct AnchoredRect {
    int32_t Anchor = 0;
    Rect Area;
};

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number, so "12px" is refused. The finite check is needed because
    // `from_chars` also accepts "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// Reads "anchor|x|y|width|height".
std::optional<AnchoredRect> ParseAnchoredRect(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '|');
    // Parts after the fifth are ignored. "5|10|20|300|400" gives anchor 5, top left, with a
    // rectangle of 300 by 400 at (10, 20).
    if (parts.size() < 5) return std::nullopt;
    const std::optional anchor = ParseInt(parts[0]);
    const std::optional x = ParseFloat(parts[1]);
    const std::optional y = ParseFloat(parts[2]);
    const std::optional width = ParseFloat(parts[3]);
    const std::optional height = ParseFloat(parts[4]);
    if (!anchor || !x || !y || !width || !height) return std::nullopt;
    return AnchoredRect{*anchor, {*x, *y, *width, *height}};
}

Rect PlaceInSafeArea(const AnchoredRect& anchored) {
    const SdkComponent& sdk = *GameEntry::Sdk;
    // The safe area is in window pixels and the rectangle in UI units. A root 1080 units wide on a
    // window of 2160 pixels gives 0.5.
    const float unitsPerPixel = Ui::Current().Root().Size().x / sdk.WindowSize.x;
    const Vector2 safeSize = sdk.SafeArea.Size() * unitsPerPixel;
    // An unknown anchor code gets no shift, the same as top left.
    const Vector2 share = HasIndex(AnchorShares, anchored.Anchor) ? AnchorShares[anchored.Anchor] : Vector2(0, 0);
    // The room left over beyond the design, split by the anchor. A safe area of 1080 by 2160 units
    // has 240 spare in height: the bottom anchor moves down by 240, the centre by 120 and the top
    // by 0.
    const Vector2 shift = share * (safeSize - DesignSize);

    Rect area = anchored.Area;
    area.X += sdk.SafeArea.X * unitsPerPixel;
    area.Y += sdk.SafeArea.Y * unitsPerPixel;
    // Compares the two aspect ratios by cross-multiplying. Just one axis is shifted: x when the
    // safe area is wider than the design, otherwise y. For 1080 by 2160, 2073600 is not above
    // 2332800, so y moves.
    const bool isWiderThanDesign = safeSize.x * DesignSize.y > safeSize.y * DesignSize.x;
    if (isWiderThanDesign) {
        area.X += shift.x;
    } else {
        area.Y += shift.y;
    }
    return area;
}

std::optional<Rect> ScreenShotRect(const ShareInfo& info) {
    const auto* held = std::get_if<std::string>(&info.Data);
    // Data that is not text becomes an empty string, which fails to parse and so ends in the same
    // logged error.
    const std::string text = held ? *held : "";
    if (const std::optional anchored = ParseAnchoredRect(text)) return PlaceInSafeArea(*anchored);
    Log::Error("分享截屏错误： {0}", text);
    return std::nullopt;
}

std::optional<Rect> WidgetRect(const ShareInfo& info) {
    const auto* widget = std::get_if<std::shared_ptr<Widget>>(&info.Data);
    // Covers both data of another kind and a widget pointer that is null.
    if (!widget || !*widget) return std::nullopt;
    return (*widget)->RootBounds();
}

void FillPreview(WidgetGroup& preview, const ShareInfo& data, const Rect& rect, const std::string& path) {
    Widget& frame = preview.GetChild("rect");
    Widget& image = preview.GetChild("image");
    preview.GetChild("title").SetText(data.Title);
    // The overlay has both a frame and an image, and one of them is hidden here. The frame's
    // position and size are cut to whole units.
    if (Trim(path).empty()) {
        frame.Position = glm::trunc(rect.Min());
        frame.SetSize(glm::trunc(rect.Size()));
        image.Visible = false;
    } else {
        image.SetIcon(path);
        frame.Visible = false;
    }
}

}  // namespace

std::optional<Rect> SdkBridge::TryGetShareRect(const ShareInfo& info) {
    switch (info.Type) {
        case ShareDataType::ScreenShot: return ScreenShotRect(info);
        case ShareDataType::UiComponent: return WidgetRect(info);
        case ShareDataType::Image: Log::Info("分享图片： {0}", info.Url); return std::nullopt;
        // Other kinds have no rectangle, so the caller falls back to a picture.
        default: return std::nullopt;
    }
}

void SdkBridge::ShowShareRect(const ShareInfo& data, const Rect& rect, const std::string& path,
                              std::function<void(const std::string&)> shareCallback) {
    // Copies the extra data, because `data` is only a reference and the player may dismiss the
    // preview long after this method has returned.
    const auto finish = [shareCallback = std::move(shareCallback), extraData = data.ExtraData] {
        if (shareCallback) shareCallback(extraData);
    };
    Ui& ui = Ui::Current();
    const std::string url = ui.Packages.ItemUrl("Common", "TestWxShare");
    // Without the preview's content there is nothing to dismiss, so the share is reported as
    // finished right away.
    if (url.empty()) return finish();

    const std::shared_ptr<WidgetGroup> preview = ui.Packages.Create(url);
    // Captures a plain reference, because a shared pointer stored in the preview's own mask would
    // keep the preview alive in a cycle.
    const auto dismiss = [&overlay = *preview, finish](PointerEvent&) {
        overlay.Dispose();
        finish();
    };
    preview->GetChild("mask").Clicked.Connect(dismiss).Detach();
    // The highest order there is, so that the preview lies above the rest of the UI and its mask
    // gets the click.
    preview->SetSortingOrder(std::numeric_limits<int32_t>::max());
    ui.Root().AddChild(preview);
    // Comes after `AddChild`, since the preview needs a parent to take its size from.
    preview->FillParent();
    FillPreview(*preview, data, rect, path);
}

}  // namespace tavro
