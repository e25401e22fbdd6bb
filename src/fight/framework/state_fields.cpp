/*
 * Formats the dump side of StateFields: one "label:value" line per field, with one more leading
 * tab for each nesting level.
 */
#include "fight/framework/state_fields.h"

namespace tavro {

std::string QualifiedName(std::string_view className) { return Format("TavroClient.{0}", className); }

void StateFields::WriteLine(std::string_view label, std::string_view value) {
    m_Text->append(m_Prefix).append(label).append(":").append(value).append("\n");
}

std::string StateFields::NestedPrefix() const { return Format("\t{0}", m_Prefix); }

}  // namespace tavro
