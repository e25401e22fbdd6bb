/*
 * Wraps libsodium to compute SHA-256 digests and to make and check Ed25519 signatures. Keys and
 * digests are passed as hexadecimal text, while a signature is raw bytes placed directly before
 * the content it covers. `Sign` and `OpenSigned` must agree on that layout.
 */
#include "platform/framework/resources/signing.h"

#include <sodium.h>

#include <array>
#include <span>

#include "core/error.h"

namespace tavro {
namespace {

void StartSodium() {
    // Runs once, even with several threads. A failure is remembered, so later calls throw as well.
    static const bool isStarted = sodium_init() >= 0;
    if (!isStarted) throw IoError("cannot start the cryptography library");
}

const unsigned char* AsBytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string ToHex(std::span<const unsigned char> bytes) {
    std::string hex(bytes.size() * 2, '\0');
    // libsodium also writes a terminating zero, which lands on the one that the string already
    // keeps past its end.
    sodium_bin2hex(hex.data(), hex.size() + 1, bytes.data(), bytes.size());
    return hex;
}

template <size_t Size>
bool TryParseKey(std::string_view hex, std::array<unsigned char, Size>& key) {
    // The length is compared first, so the key is filled completely. Given no end pointer,
    // `sodium_hex2bin` fails on any character that is not a digit.
    return hex.size() == Size * 2 &&
           sodium_hex2bin(key.data(), Size, hex.data(), hex.size(), nullptr, nullptr, nullptr) == 0;
}

template <size_t Size>
std::array<unsigned char, Size> ParseKey(std::string_view hex) {
    std::array<unsigned char, Size> key{};
    if (!TryParseKey(hex, key)) throw DataError("the key is missing, or is not {0} hexadecimal digits", Size * 2);
    return key;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    StartSodium();
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), AsBytes(bytes), bytes.size());
    return ToHex(digest);
}

SigningKey SigningKey::Generate() {
    StartSodium();
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
    crypto_sign_keypair(publicKey.data(), secretKey.data());
    return {.PublicKey = ToHex(publicKey), .SecretKey = ToHex(secretKey)};
}

// Tests only the form, not whether the bytes are a usable key.
bool IsPublicKey(std::string_view hex) {
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key{};
    return TryParseKey(hex, key);
}

std::string Sign(std::string_view content, const SigningKey& key) {
    StartSodium();
    const auto secretKey = ParseKey<crypto_sign_SECRETKEYBYTES>(key.SecretKey);
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, AsBytes(content), content.size(), secretKey.data());
    return std::string(signature.begin(), signature.end()).append(content);
}

std::string OpenSigned(std::string_view signedContent, std::string_view publicKey) {
    StartSodium();
    const auto key = ParseKey<crypto_sign_PUBLICKEYBYTES>(publicKey);
    // The signature takes 64 bytes, so an input of 100 bytes holds 36 of content, and one of
    // exactly 64 holds empty content.
    if (signedContent.size() < crypto_sign_BYTES) throw DataError("the signature is missing");
    const std::string_view content = signedContent.substr(crypto_sign_BYTES);
    if (crypto_sign_verify_detached(AsBytes(signedContent), AsBytes(content), content.size(), key.data()) != 0) {
        throw SignatureError("the signature does not match");
    }
    return std::string(content);
}

}  // namespace tavro
