#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/error.h"
#include "platform/engine/drawing/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/null_backend.h"
#include "platform/ui/ui.h"

namespace tavro {

/// A UI on a screen of its design size, with `files` for content.
class UiTest : public testing::Test {
protected:
    UiTest() {
        engine.Assets.Source = [this](const std::string& name) {
            if (!files.contains(name)) throw IoError("No file '{0}'.", name);
            return files.at(name);
        };
    }

    /// Puts the widget with that entry on the screen.
    WidgetGroup& Show(const std::string& entry) {
        ui.Packages.Add("Test", R"({"Widgets": {"Main": )" + entry + "}}");
        const auto widget = ui.Packages.Create("Test", "Main");
        ui.Root().AddChild(widget);
        return *widget;
    }

    /// Runs a frame in which the touch changes.
    void Report(TouchPhase phase, Vector2 pixel, int32_t id = 0) {
        engine.Input.ReportTouch({id, phase, pixel});
        engine.RunFrame(0);
    }

    /// What the latest frame drew over the cameras.
    std::span<const Quad> Overlay() const { return engine.DrawnPasses().back().List.Quads(); }

    std::map<std::string, std::string> files;
    NullBackend backend;
    Engine engine{backend};
    Ui ui{engine};
};

}  // namespace tavro
