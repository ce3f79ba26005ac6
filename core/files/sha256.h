#pragma once
// SHA-256, fed in pieces: OpenSSL's libcrypto (which uses the processor's SHA instructions where it
// has them) behind a buffer, so that many small pieces cost little more than one large one. The
// digest is taken directly, not through the library's algorithm providers, whose first use costs
// more than the digests of a start.
#include <openssl/sha.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ravelo {

class Sha256 {
  public:
    Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(const void* data, std::size_t size) {
        if (size > buf_.size() - used_) return updateLarge(data, size);
        if (size) std::memcpy(buf_.data() + used_, data, size);
        used_ += size;
    }
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything fed; the object is then spent.
    std::array<std::uint8_t, 32> finish();
    // The digest as 64 lower-case hex digits.
    std::string finishHex();

  private:
    void flush();
    void updateLarge(const void* data, std::size_t size);

    SHA256_CTX ctx_;
    std::array<std::uint8_t, 4096> buf_;
    std::size_t used_ = 0;
};

}  // namespace ravelo
