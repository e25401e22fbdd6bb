#include "hotupdate/adapters/script_adapters.h"

#include "hotupdate/adapters/coded_streams.h"
#include "hotupdate/script_assembly.h"
#include "platform/script/script_domain.h"

namespace tavro {

MyAdaptor::MyAdaptor(ScriptValue instance) : ILInstance(std::move(instance)) {
    if (ILInstance.Kind() != ScriptKind::Table) {
        throw ScriptError("expected an object of the script, got {0}", ToLower(EnumName(ILInstance.Kind())));
    }
}

std::string MyAdaptor::ToString() const {
    const ScriptValue toString = ILInstance.GetMetatable().FindFunction("__tostring");
    if (!toString || m_IsInToString) return TypeNameOf(ILInstance);

    struct Entered {
        ~Entered() { Flag = false; }
        bool& Flag;
    };
    const Entered entered{m_IsInToString = true};
    return toString.Call<std::string>(ILInstance);
}

const ScriptValue& MyAdaptor::FindMethod(std::string_view name, int paramCount) const {
    auto method = m_Methods.find(name);
    if (method == m_Methods.end())
        method = m_Methods.emplace(name, ILInstance.FindFunction(name, paramCount + 1)).first;
    return method->second;
}

// Messages.

void IMessageAdapter::MergeFrom(std::string_view bytes) {
    // Lent for the call, not given: the script's collector counts only what the script allocates, and would let
    // streams of megabytes each pile up unseen.
    CodedInputStream input(bytes);
    GetMethod("MergeFrom", 1).Call(ILInstance, input);
}

void IMessageAdapter::WriteTo(std::string& output) const {
    const auto stream = std::make_shared<CodedOutputStream>();
    GetMethod("WriteTo", 1).Call(ILInstance, stream);
    output += stream->Bytes;
}

int32_t IMessageAdapter::CalculateSize() const { return GetMethod("CalculateSize", 0).Call<int32_t>(ILInstance); }

const ScriptValue& IMessageAdapter::GetMethod(std::string_view name, int paramCount) const {
    if (const ScriptValue& method = FindMethod(name, paramCount)) return method;
    throw ScriptError("can't find the method: {0}.{1}:{2}, paramCount={3}", TypeNameOf(ILInstance), name, "IMessage",
                      paramCount);
}

// Pooled objects.

void ObjectBaseAdapter::OnSpawn() {
    const ScriptValue& method = FindMethod("OnSpawn", 0);
    method ? method.Call(ILInstance) : PooledObject::OnSpawn();
}

void ObjectBaseAdapter::OnUnspawn() {
    const ScriptValue& method = FindMethod("OnUnspawn", 0);
    method ? method.Call(ILInstance) : PooledObject::OnUnspawn();
}

void ObjectBaseAdapter::Release() {
    Release(false);
    Clear();
}

void ObjectBaseAdapter::Release(bool isShutdown) { FindMethod("Release", 1).Call(ILInstance, isShutdown); }

void ObjectBaseAdapter::Clear() {
    const ScriptValue& method = FindMethod("Clear", 0);
    method ? method.Call(ILInstance) : Name.clear();
}

// Enumerators.

ScriptValue CoroutineAdapter::Current() const {
    return FindEither("get_Current", "System.Collections.IEnumerator.get_Current").Call<ScriptValue>(ILInstance);
}

bool CoroutineAdapter::MoveNext() { return FindMethod("MoveNext", 0).Call<bool>(ILInstance); }

void CoroutineAdapter::Reset() { FindMethod("Reset", 0).Call(ILInstance); }

void CoroutineAdapter::Dispose() { FindEither("Dispose", "System.IDisposable.Dispose").Call(ILInstance); }

const ScriptValue& CoroutineAdapter::FindEither(std::string_view name, std::string_view explicitName) const {
    const ScriptValue& method = FindMethod(name, 0);
    return method ? method : FindMethod(explicitName, 0);
}

// State machines.

void IAsyncStateMachineAdapter::MoveNext() { FindMethod("MoveNext", 0).Call(ILInstance); }

void IAsyncStateMachineAdapter::SetStateMachine(const IAsyncStateMachineAdapter& machine) {
    FindMethod("SetStateMachine", 1).Call(ILInstance, machine.ILInstance);
}

}  // namespace tavro
