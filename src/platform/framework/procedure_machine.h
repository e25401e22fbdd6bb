#pragma once

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/framework/app_component.h"

namespace tavro {

class ProcedureMachine;

/// One stage in the life of the application. Exactly one is current at a time.
class Procedure {
public:
    virtual ~Procedure() = default;

protected:
    friend class ProcedureMachine;

    /// Once, before the first procedure is entered.
    virtual void OnInit() {}
    virtual void OnEnter() {}
    virtual void OnUpdate(const FrameTime& /*time*/) {}
    /// Also when the run ends while this procedure is current.
    virtual void OnLeave() {}

    /// Leaves this procedure and enters the `Next` before it returns, so the caller should return straight after.
    template <class Next>
    void ChangeState() {
        ChangeState(typeid(Next));
    }

private:
    void ChangeState(const std::type_info& next);

    ProcedureMachine* m_Machine = nullptr;
};

/// Owns the procedures and updates the current one.
class ProcedureMachine : public AppComponent {
public:
    /// Before the framework starts. The first one added is the first one entered.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(*m_Procedures.emplace_back(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// Null before the start and after the end.
    Procedure* CurrentProcedure() const { return m_Current; }

    template <class T>
    bool IsIn() const {
        return dynamic_cast<const T*>(m_Current) != nullptr;
    }

private:
    friend class Framework;
    friend class Procedure;

    void Start();
    void Stop();
    void OnUpdate(const FrameTime& time) override;
    void ChangeState(const Procedure& caller, const std::type_info& next);
    void Enter(Procedure& procedure);

    std::vector<std::unique_ptr<Procedure>> m_Procedures;
    Procedure* m_Current = nullptr;
};

}  // namespace tavro
