#pragma once

#include "core/json.h"
#include "platform/framework/base_component.h"

// What the application puts into the framework's log, version and JSON slots.

namespace tavro {

/// Passes lines on to the process's log, but raises a fatal one as an `Error`.
class TavroClientLogHelper : public ILogHelper {
public:
    explicit TavroClientLogHelper(const BaseComponent& base) : m_Base(base) {}

    void Log(LogLevel level, std::string_view message) override;

private:
    const BaseComponent& m_Base;
};

class TavroClientVersionHelper : public IVersionHelper {
public:
    /// That of the launch settings, else the application's.
    std::string GameVersion() const override;
    /// The version of the resources.
    int32_t InternalGameVersion() const override;
};

class LitJsonHelper : public IJsonHelper {
public:
    std::string ToJson(ConstObject value) const override { return WriteJsonText(value); }
    void ReadInto(std::string_view json, const Type& type, void* target) const override {
        ReadJsonText(json, type, target);
    }

    template <class T>
    T ToObject(std::string_view json) const {
        return FromJson<T>(json);
    }

    /// Not supported: it raises an InvalidOperationError.
    [[noreturn]] std::shared_ptr<void> ToObject(const Type& objectType, std::string_view json) const;
};

}  // namespace tavro
