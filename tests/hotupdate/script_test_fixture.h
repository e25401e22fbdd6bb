#pragma once

#include "app/utility/asset_utility.h"
#include "hotupdate/bindings/bindings.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/il_runtime_component.h"
#include "support/client/app_run.h"
#include "support/expectations.h"

namespace tavro {

/// The whole client, with a way to run Lua in its hot-update script's domain.
class ScriptTest : public testing::Test {
protected:
    /// `body` adds to the entry class `Bridge`, which is a global afterwards.
    void Start(const std::string& body = "") {
        app.WriteScript("_G.Bridge = Bridge\n" + body);
        app.LaunchToScript();
    }

    /// Launches with this as the whole script, and runs until that has brought an error into the log.
    std::string ErrorOfScript(std::string_view script) {
        app.WriteAsset(AssetUtility::GetGameDLLByteAsset(), script);
        app.Logs.Lines.clear();
        app.Launch();
        return app.RunUntil([&] { return !app.Errors().empty(); }) ? app.Errors().front() : "no error";
    }

    static ScriptDomain& Domain() { return *GameEntry::ILRuntime->AppDomain; }
    static void Lua(std::string_view source) { Domain().Run<void>(source); }

    template <class T = bool>
    static T Eval(const std::string& expression) {
        return Domain().Run<T>("return " + expression);
    }

    AppRun app;
};

}  // namespace tavro
