#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavro {

/// Writes every byte outside the unreserved set as %XX.
std::string EscapeUriData(std::string_view text);
/// The inverse. A "%" that two hexadecimal digits do not follow stays as it is.
std::string UnescapeUriData(std::string_view text);
/// Joins with exactly one "/", and turns backslashes into slashes.
std::string JoinUri(std::string_view base, std::string_view relative);
/// Whether the scheme is http or https.
bool IsWebUri(std::string_view uri);

/// The fields of a URL-encoded form, in the order in which they are sent.
struct WebForm {
    struct Field {
        std::string Name;
        std::string Value;
    };

    void AddField(std::string name, std::string value);
    std::string Encode() const;

    std::vector<Field> Fields;
};

}  // namespace tavro
