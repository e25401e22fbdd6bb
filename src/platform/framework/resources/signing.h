#pragma once

#include <string>
#include <string_view>

#include "core/error.h"

namespace tavro {

/// Signed content that the holder of the trusted key did not sign. Trying again cannot help, unlike most damage.
class SignatureError : public DataError {
public:
    using DataError::DataError;
};

/// The SHA-256 digest, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

/// An Ed25519 key pair, each half in hexadecimal.
struct SigningKey {
    static SigningKey Generate();

    std::string PublicKey;
    std::string SecretKey;
};

/// Whether `hex` can be a public key: 64 hexadecimal digits.
bool IsPublicKey(std::string_view hex);

/// The content with its signature in front.
std::string Sign(std::string_view content, const SigningKey& key);
/// The content of what `Sign` made. Throws `SignatureError` unless the holder of `publicKey` signed it, and
/// `DataError` when the key or the signature is malformed.
std::string OpenSigned(std::string_view signedContent, std::string_view publicKey);

}  // namespace tavro
