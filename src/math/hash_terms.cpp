/*
 * Builds the prime table while compiling, and hashes text with two interleaved running hashes that
 * are joined at the end.
 */
#include "math/hash_terms.h"

namespace tavro {
namespace {

// Trial division up to the square root. It accepts 0 and 1 too, so the search has to start at 2.
constexpr bool IsPrime(int32_t number) {
    for (int32_t factor = 2; factor * factor <= number; ++factor) {
        if (number % factor == 0) return false;
    }
    return true;
}

constexpr std::array<int32_t, PrimerLUT::Count> FirstPrimes() {
    std::array<int32_t, PrimerLUT::Count> primes{};
    int32_t candidate = 2;
    for (int32_t& prime : primes) {
        while (!IsPrime(candidate)) ++candidate;
        prime = candidate++;
    }
    return primes;
}

}  // namespace

// Filled at compile time, so hashing during another file's static initialization already finds the
// primes.
constinit const std::array<int32_t, PrimerLUT::Count> PrimerLUT::primers = FirstPrimes();

int32_t HashCodeExtension::GetHash(std::string_view text) {
    // One running hash over the even units and one over the odd.
    int32_t hashes[] = {5381, 5381};
    size_t lane = 0;
    for (const char16_t unit : ToUtf16(text)) {
        if (unit == 0) break;
        hashes[lane] = (hashes[lane] * 33) ^ unit;
        lane ^= 1;
    }
    return hashes[0] + hashes[1] * 1566083941;
}

}  // namespace tavro
