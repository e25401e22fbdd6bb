#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/framework/network/message.h"
#include "platform/framework/object_pool.h"
#include "platform/script/script_value.h"

// Each adapter lets an object of a script stand where the program expects one of its own.

namespace tavro {

/// What the adapters share: the script's object, and its methods, each looked up once.
class MyAdaptor {
public:
    /// Raises a ScriptError unless `instance` is a table.
    explicit MyAdaptor(ScriptValue instance);

    /// What the class's `__tostring` gives; without one, or from within it, the class's full name.
    std::string ToString() const;

    const ScriptValue ILInstance;

protected:
    /// Nil when the object has no such method. The count leaves out `self`.
    const ScriptValue& FindMethod(std::string_view name, int paramCount) const;

private:
    mutable std::map<std::string, ScriptValue, std::less<>> m_Methods;
    mutable bool m_IsInToString = false;
};

/// A message with MergeFrom(input), WriteTo(output) and CalculateSize(), which take coded streams. Calling one that the
/// object lacks raises a ScriptError.
class IMessageAdapter final : public MyAdaptor, public IMessage {
public:
    using MyAdaptor::MyAdaptor;

    void MergeFrom(std::string_view bytes) override;
    void WriteTo(std::string& output) const override;
    int32_t CalculateSize() const override;

private:
    const ScriptValue& GetMethod(std::string_view name, int paramCount) const;
};

/// A pooled object, with any of Clear(), OnSpawn(), OnUnspawn() and Release(isShutdown).
class ObjectBaseAdapter final : public MyAdaptor, public PooledObject {
public:
    using MyAdaptor::MyAdaptor;

    void OnSpawn() override;
    void OnUnspawn() override;
    /// The pool gives it up: it is released and then cleared.
    void Release() override;
    void Release(bool isShutdown);
    void Clear();
};

/// An enumerator. A method that the object lacks does nothing, and gives nil or false.
class CoroutineAdapter final : public MyAdaptor {
public:
    using MyAdaptor::MyAdaptor;

    ScriptValue Current() const;
    bool MoveNext();
    void Reset();
    void Dispose();

private:
    const ScriptValue& FindEither(std::string_view name, std::string_view explicitName) const;
};

/// The state machine of an asynchronous operation. A method that the object lacks does nothing.
class IAsyncStateMachineAdapter final : public MyAdaptor {
public:
    using MyAdaptor::MyAdaptor;

    void MoveNext();
    void SetStateMachine(const IAsyncStateMachineAdapter& machine);
};

/// An asset of the script's own, of which the program can ask only its text.
using ScriptableObjectAdapter = MyAdaptor;

}  // namespace tavro
