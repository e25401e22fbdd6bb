#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace tavro {

/// The text of a host's callback. It may hold a login token or a signature, so nothing of it reaches the log.
class HostJson {
public:
    /// A text that is blank or unreadable counts as an object with no keys.
    explicit HostJson(std::string_view text);

    /// False, with a warning that names the callback, for a text that is neither blank nor a JSON object.
    static bool Accept(std::string_view callback, std::string_view text);

    /// Empty when it is missing. A number or flag reads as it is written.
    std::string Text(const std::string& key) const;
    bool Flag(const std::string& key) const;
    std::optional<int32_t> Int(const std::string& key) const;

private:
    std::shared_ptr<const Json> m_Object;  ///< Null unless the text is an object.
};

}  // namespace tavro
