#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/log.h"
#include "core/type.h"
#include "platform/framework/app_component.h"

namespace tavro {

class ILogHelper {
public:
    virtual ~ILogHelper() = default;

    virtual void Log(LogLevel level, std::string_view message) = 0;
};

class IVersionHelper {
public:
    virtual ~IVersionHelper() = default;

    virtual std::string GameVersion() const = 0;
    virtual int32_t InternalGameVersion() const = 0;
};

class IJsonHelper {
public:
    virtual ~IJsonHelper() = default;

    virtual std::string ToJson(ConstObject value) const = 0;
    /// Reads into an object that the caller has made.
    virtual void ReadInto(std::string_view json, const Type& type, void* target) const = 0;
};

/// The facts of the run, and the slots through which the application supplies its log, version and JSON.
class BaseComponent : public AppComponent {
public:
    explicit BaseComponent(bool readsResourcesInPlace) : ReadsResourcesInPlace(readsResourcesInPlace) {}

    /// Sends the process's log to the helper until the run ends.
    void SetLogHelper(std::shared_ptr<ILogHelper> helper);
    /// Writes to where the log went before there was a helper: this is how a helper passes a line on.
    void WriteToOuterLog(LogLevel level, std::string_view message) const;

    // Empty and 0 without a version helper.
    std::string GameVersion() const { return VersionHelper ? VersionHelper->GameVersion() : std::string(); }
    int32_t InternalGameVersion() const { return VersionHelper ? VersionHelper->InternalGameVersion() : 0; }

    const bool ReadsResourcesInPlace;
    std::shared_ptr<IVersionHelper> VersionHelper;
    std::shared_ptr<IJsonHelper> JsonHelper;

private:
    void OnDestroy() override;

    std::optional<Log::Sink> m_OuterSink;  ///< Present while a log helper is in place.
};

/// The switches of the debugger window. They are only kept: no such window is drawn.
class DebugWindow : public AppComponent {
public:
    bool ActiveWindow = false;
    float WindowScale = 1;
};

}  // namespace tavro
