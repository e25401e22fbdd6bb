#pragma once

#include <string>
#include <string_view>

namespace tavro {

/// The SHA-256 digest, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

/// An Ed25519 key pair, each half in hexadecimal.
struct SigningKey {
    static SigningKey Generate();

    std::string PublicKey;
    std::string SecretKey;
};

/// The content with its signature in front.
std::string Sign(std::string_view content, const SigningKey& key);
/// The content of what `Sign` made. Throws `DataError` unless the holder of `publicKey` signed it.
std::string OpenSigned(std::string_view signedContent, std::string_view publicKey);

}  // namespace tavro
