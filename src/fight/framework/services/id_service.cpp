/*
 * Puts the next id to be given out, not the last one, into the hash and the dump.
 */
#include "fight/framework/services/id_service.h"

#include "fight/framework/state_fields.h"

namespace tavro {

int32_t IdService::GetHash(int32_t& idx) const { return WeighTerm(m_Id, idx); }

void IdService::DumpStr(std::string& text, std::string_view prefix) const { StateFields(text, prefix).Add("Id", m_Id); }

}  // namespace tavro
