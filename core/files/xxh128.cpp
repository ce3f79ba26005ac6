/*
 * Keeps xxHash's XXH3 128-bit streaming state behind a private struct, so the header needs no
 * xxhash include: the constructor resets it, update feeds pieces, and finishHex digests what was
 * fed.
 */
#include "core/files/xxh128.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <new>

namespace ravelo {

struct Xxh128::State {
    XXH3_state_t xxh;
};

Xxh128::Xxh128() : state_(std::make_unique<State>()) {
    if (XXH3_128bits_reset(&state_->xxh) != XXH_OK) throw std::bad_alloc();
}

Xxh128::~Xxh128() = default;

void Xxh128::update(const void* data, std::size_t size) {
    if (size) XXH3_128bits_update(&state_->xxh, data, size);
}

std::string Xxh128::finishHex() {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(&state_->xxh));
    static constexpr char kHex[] = "0123456789abcdef";
    // Sixteen canonical bytes give 32 digits, high nibble first: a byte 0x3c becomes "3c".
    std::string hex(2 * sizeof canonical.digest, '0');
    for (std::size_t i = 0; i < sizeof canonical.digest; ++i) {
        hex[2 * i] = kHex[canonical.digest[i] >> 4];
        hex[2 * i + 1] = kHex[canonical.digest[i] & 15];
    }
    return hex;
}

}  // namespace ravelo
