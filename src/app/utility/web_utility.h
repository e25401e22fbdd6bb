#pragma once

#include "platform/framework/network/uri.h"

namespace tavro {

/// Text inside addresses: every byte outside the unreserved set is written as %XX.
class WebUtility {
public:
    static std::string EscapeString(std::string_view text) { return EscapeUriData(text); }
    static std::string UnescapeString(std::string_view text) { return UnescapeUriData(text); }
};

}  // namespace tavro
