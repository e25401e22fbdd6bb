/*
 * Sets up a script domain in one call: InitILRuntime binds the basics found here, IsAlive and Log,
 * and then runs each area's binder on the same domain. Liveness and its converter exist to let
 * IsAlive take an argument of any kind.
 */
#include "hotupdate/bindings/bindings.h"

#include "core/log.h"

namespace tavro {
namespace {

/// Any argument, reduced to whether it is an object that can still be used.
struct Liveness {
    bool IsAlive;
};

std::string TextOf(const ScriptValue& message) { return message ? message.ToString() : std::string(); }

}  // namespace

template <>
struct ScriptConverter<Liveness> {
    static bool Accepts(const ScriptStack&, int) { return true; }
    static Liveness Read(ScriptStack& stack, int index) {
        const ScriptHandle* handle = stack.HandleAt(index);
        // A value with no handle gives false, and so does a handle whose object can no longer be
        // located. Neither raises an error, so a script can test a reference before it uses it.
        return {handle && handle->Locate()};
    }
};

namespace {

void BindLanguage(ScriptDomain& domain) {
    domain.Globals().Set("IsAlive", std::function([](Liveness object) { return object.IsAlive; }));

    domain.Bind<Log>("Log")
        .Static("Debug", [](const ScriptValue& message) { Log::Debug(TextOf(message)); })
        .Static("Info", [](const ScriptValue& message) { Log::Info(TextOf(message)); })
        .Static("Warning", [](const ScriptValue& message) { Log::Warning(TextOf(message)); })
        .Static("Error", [&domain](const ScriptValue& message) {
            // `domain` is captured by reference, so it has to outlive this function.
            Log::Error("{0}\nILStack:\n{1}", TextOf(message), domain.Traceback());
        });
}

}  // namespace

void ILRuntimeHelper::InitILRuntime(ScriptDomain& domain) {
    BindLanguage(domain);
    BindValues(domain);
    BindJson(domain);
    BindEngine(domain);
    BindUi(domain);
    BindFramework(domain);
    BindNetwork(domain);
    BindFight(domain);
    BindFightWorld(domain);
    BindPresentation(domain);
    BindEvents(domain);
    BindShell(domain);
    BindSdk(domain);
    BindHost(domain);
}

}  // namespace tavro
