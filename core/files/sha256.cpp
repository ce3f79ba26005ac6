// The digest functions that take the state directly; the library marks them as superseded by its
// provider interface, which this program does not need.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "core/files/sha256.h"

#include <cstring>
#include <stdexcept>

namespace ravelo {

Sha256::Sha256() {
    if (SHA256_Init(&ctx_) != 1) throw std::runtime_error("SHA-256 cannot be started");
}

void Sha256::flush() {
    if (used_ && SHA256_Update(&ctx_, buf_.data(), used_) != 1)
        throw std::runtime_error("SHA-256 failed");
    used_ = 0;
}

// A piece that does not fit in what is left of the buffer: the buffer goes first, then the piece,
// directly when it is as large as the buffer.
void Sha256::updateLarge(const void* data, std::size_t size) {
    flush();
    if (size >= buf_.size()) {
        if (SHA256_Update(&ctx_, data, size) != 1) throw std::runtime_error("SHA-256 failed");
        return;
    }
    std::memcpy(buf_.data(), data, size);
    used_ = size;
}

std::array<std::uint8_t, 32> Sha256::finish() {
    flush();
    std::array<std::uint8_t, 32> out{};
    if (SHA256_Final(out.data(), &ctx_) != 1) throw std::runtime_error("SHA-256 failed");
    return out;
}

std::string Sha256::finishHex() {
    static const char* hex = "0123456789abcdef";
    const std::array<std::uint8_t, 32> d = finish();
    std::string s(64, '0');
    for (std::size_t i = 0; i < d.size(); ++i) {
        s[2 * i] = hex[d[i] >> 4];
        s[2 * i + 1] = hex[d[i] & 15];
    }
    return s;
}

}  // namespace ravelo
