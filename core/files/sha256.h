#pragma once
// SHA-256 (FIPS 180-4), fed in pieces.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ravelo {

class Sha256 {
  public:
    Sha256();
    void update(const void* data, std::size_t size);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything fed; the object is then spent.
    std::array<std::uint8_t, 32> finish();
    // The digest as 64 lower-case hex digits.
    std::string finishHex();

  private:
    void block(const std::uint8_t* p);

    std::array<std::uint32_t, 8> h_;
    std::array<std::uint8_t, 64> buf_{};
    std::size_t used_ = 0;
    std::uint64_t length_ = 0;  // bytes fed
};

}  // namespace ravelo
