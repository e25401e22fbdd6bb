/*
 * Builds the text of web addresses and form bodies. The two escaping functions hand the work to
 * curl and copy its result into a string, while the others work on plain text and check no address
 * for validity. A form body is put together from escaped names and values, so an "&" or "=" inside
 * a field cannot be taken for a delimiter.
 */
#include "platform/framework/network/uri.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "core/text.h"

namespace tavro {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

}  // namespace

// curl takes a length of 0 to mean "look for the terminator", so empty text must not reach it.

std::string EscapeUriData(std::string_view text) {
    if (text.empty()) return {};
    const CurlText escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    if (!escaped) throw std::bad_alloc();
    return escaped.get();
}

std::string UnescapeUriData(std::string_view text) {
    if (text.empty()) return {};
    int length = 0;
    // The decoded length comes back separately because "%00" decodes to a zero byte, at which a
    // plain C string would end.
    const CurlText plain(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length), curl_free);
    if (!plain) throw std::bad_alloc();
    return std::string(plain.get(), static_cast<size_t>(length));
}

std::string JoinUri(std::string_view base, std::string_view relative) {
    constexpr std::string_view Separators = "/\\";
    base = base.substr(0, base.find_last_not_of(Separators) + 1);
    relative.remove_prefix(std::min(relative.find_first_not_of(Separators), relative.size()));
    std::string uri = std::string(base).append("/").append(relative);
    std::ranges::replace(uri, '\\', '/');
    return uri;
}

bool IsWebUri(std::string_view uri) {
    const std::string lowered = ToLower(uri);
    return lowered.starts_with("http://") || lowered.starts_with("https://");
}

void WebForm::AddField(std::string name, std::string value) { Fields.push_back({std::move(name), std::move(value)}); }

std::string WebForm::Encode() const {
    std::string body;
    for (const Field& field : Fields) {
        // A first field with an empty name and value still writes "=", so an empty body reliably
        // means that no field has been written.
        if (!body.empty()) body += '&';
        body += EscapeUriData(field.Name) + '=' + EscapeUriData(field.Value);
    }
    return body;
}

}  // namespace tavro
