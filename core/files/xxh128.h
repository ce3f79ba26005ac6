#pragma once
// XXH3, 128 bits, fed in pieces: the quick digest of what a breakdown was made from, compared with
// what it reads now at every look at it (breakdown_reads.h). It tells one content from another, as
// the content digest of a table file does (sha256.h), at a small part of the cost; it is not a
// guard against a forged content.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace ravelo {

class Xxh128 {
  public:
    Xxh128();
    ~Xxh128();
    Xxh128(const Xxh128&) = delete;
    Xxh128& operator=(const Xxh128&) = delete;

    void update(const void* data, std::size_t size);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything fed as 32 lower-case hex digits (the canonical, big-endian form);
    // the object is then spent.
    std::string finishHex();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ravelo
