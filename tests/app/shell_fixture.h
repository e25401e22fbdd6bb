#pragma once

#include <nlohmann/json.hpp>

#include "core/file.h"
#include "hotupdate/il_runtime_component.h"
#include "platform/framework/network/uri.h"
#include "platform/script/script_domain.h"
#include "support/client/app_run.h"
#include "support/expectations.h"

namespace tavro {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

/// A client whose script notes what the shell tells it.
struct ShellTest : testing::Test, AppRun {
    static constexpr const char* RecordingScript = R"(
        Bridge.Calls = {}
        for name in ([[RestartGame ShowAccountLayer RequestGroupList OnSdkLoginFailure OnSdkPaySuccess OnSdkPayFailure
                OnSdkPayCancel OnShareSuccess OnLogout ShowConfirmText OnSdkCallClient ShowFloatTip TrackNewGuideEvent
                SendHeartBeat]]):gmatch("%w+") do
            Bridge[name] = function(...)
                local words = {name}
                for _, value in ipairs({...}) do words[#words + 1] = tostring(value) end
                table.insert(Bridge.Calls, table.concat(words, " "))
            end
        end
    )";

    explicit ShellTest(ResourceMode mode = ResourceMode::InPlace) : AppRun(mode) { WriteScript(RecordingScript); }

    /// Those since the last time, each as its name and arguments.
    Texts TakeScriptCalls() {
        const ScriptValue& bridge = GameEntry::ILRuntime->ILRuntimeBridge;
        const Texts calls = bridge.Get<Texts>("Calls");
        bridge.Set("Calls", GameEntry::ILRuntime->AppDomain->NewTable());
        return calls;
    }

    /// The arguments of the calls of one method of the host.
    Texts HostCalls(const std::string& method) {
        Texts arguments;
        for (const auto& call : Activity().Calls) {
            if (call.Method == method) arguments.push_back(call.Argument.value_or(""));
        }
        return arguments;
    }

    void WriteLaunchSettings(std::string_view json) { WriteFile(Folder / "data/StreamingAssets/gameinfo.json", json); }

    /// The widgets on the screen that have a child of that name, back to front.
    std::vector<WidgetGroup*> LayersWith(std::string_view childName) {
        std::vector<WidgetGroup*> layers;
        for (const auto& child : App->Ui.Root().Children()) {
            auto* group = dynamic_cast<WidgetGroup*>(child.get());
            if (group && group->FindChild(childName)) layers.push_back(group);
        }
        return layers;
    }
};

}  // namespace tavro
