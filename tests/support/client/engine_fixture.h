#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/error.h"
#include "platform/engine/assets/prefab.h"
#include "platform/engine/drawing/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/null_backend.h"
#include "platform/engine/scene/node.h"
#include "support/log_capture.h"

/// Expects a float vector to be the given one, give or take rounding.
#define EXPECT_NEAR_VECTOR(actual, expectedX, expectedY) \
    do {                                                 \
        const ::tavro::Vector2 vector = (actual);        \
        EXPECT_NEAR(vector.x, expectedX, 0.01);          \
        EXPECT_NEAR(vector.y, expectedY, 0.01);          \
    } while (false)

namespace tavro {

/// A fresh engine whose assets are texts in `Files`. The test fails if an error is logged and not taken.
template <class BackendType>
class EngineFixtureOn : public ::testing::Test {
protected:
    EngineFixtureOn() {
        Engine.Assets.Source = [this](const std::string& name) {
            if (!Files.contains(name)) throw IoError("There is no file '{0}'.", name);
            return Files.at(name);
        };
    }

    void TearDown() override { EXPECT_EQ(TakeErrors(), std::vector<std::string>()); }

    std::vector<std::string> TakeErrors() {
        std::vector<std::string> errors = Logged.Messages(LogLevel::Error);
        Logged.Lines.clear();
        return errors;
    }

    void RunFrames(int32_t count, float seconds = 0.125f) {
        for (int32_t i = 0; i < count; ++i) Engine.RunFrame(seconds);
    }

    /// Puts a copy of a prefab, given as its JSON, into the scene.
    Node& Spawn(const std::string& json) { return Prefab("test.prefab", json, Engine).Instantiate(Engine.Root()); }

    LogCapture Logged;
    std::map<std::string, std::string> Files;
    BackendType Backend;
    tavro::Engine Engine{Backend};
};

using EngineFixture = EngineFixtureOn<NullBackend>;

}  // namespace tavro
