#include "core/files/sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace ravelo {

namespace {

// The algorithm, looked up in libcrypto's providers once: a lookup costs far more than a small
// digest.
const EVP_MD* sha256Algorithm() {
    // A digest of the program's own files owes nothing to the system's cryptography settings: the
    // library starts without reading them (which costs more than the digests of a start).
    static const bool started = OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1;
    (void)started;
    static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (!md) throw std::runtime_error("SHA-256 is not available from libcrypto");
    return md;
}

}  // namespace

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_) throw std::bad_alloc();
    if (EVP_DigestInit_ex2(ctx_, sha256Algorithm(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx_);
        throw std::runtime_error("SHA-256 cannot be started");
    }
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(ctx_);
}

void Sha256::flush() {
    if (used_ && EVP_DigestUpdate(ctx_, buf_.data(), used_) != 1)
        throw std::runtime_error("SHA-256 failed");
    used_ = 0;
}

// A piece that does not fit in what is left of the buffer: the buffer goes first, then the piece,
// directly when it is as large as the buffer.
void Sha256::updateLarge(const void* data, std::size_t size) {
    flush();
    if (size >= buf_.size()) {
        if (EVP_DigestUpdate(ctx_, data, size) != 1) throw std::runtime_error("SHA-256 failed");
        return;
    }
    std::memcpy(buf_.data(), data, size);
    used_ = size;
}

std::array<std::uint8_t, 32> Sha256::finish() {
    flush();
    std::array<std::uint8_t, 32> out{};
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx_, out.data(), &n) != 1 || n != out.size())
        throw std::runtime_error("SHA-256 failed");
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
