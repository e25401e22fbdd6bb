/*
 * Runs one procedure at a time and hands control from one to the next at the request of the
 * current one. Starting initialises them all before entering the first; a change leaves the old
 * one completely before entering the new.
 */
#include "platform/framework/procedure_machine.h"

#include "core/checked.h"
#include "core/error.h"

namespace tavro {

void Procedure::ChangeState(const std::type_info& next) {
    Require(m_Machine, "procedure machine").ChangeState(*this, next);
}

void ProcedureMachine::Start() {
    for (const auto& procedure : m_Procedures) {
        procedure->m_Machine = this;
        procedure->OnInit();
    }
    if (!m_Procedures.empty()) Enter(*m_Procedures.front());
}

void ProcedureMachine::Stop() {
    // The current procedure is cleared before `OnLeave` runs, so a change of state requested from
    // there is refused.
    if (m_Current) std::exchange(m_Current, nullptr)->OnLeave();
}

void ProcedureMachine::OnUpdate(const FrameTime& time) {
    if (m_Current) m_Current->OnUpdate(time);
}

void ProcedureMachine::ChangeState(const Procedure& caller, const std::type_info& next) {
    if (&caller != m_Current) throw InvalidOperationError("only the current procedure can change the state");
    for (const auto& candidate : m_Procedures) {
        Procedure& procedure = *candidate;
        // The exact type must match; a derived class does not count. The search comes before the
        // leaving, so an unknown target keeps the current procedure in place.
        if (typeid(procedure) != next) continue;
        Stop();
        return Enter(procedure);
    }
    throw InvalidOperationError("the procedure '{0}' has not been added", next.name());
}

void ProcedureMachine::Enter(Procedure& procedure) {
    m_Current = &procedure;
    procedure.OnEnter();
}

}  // namespace tavro
