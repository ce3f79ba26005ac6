// The digest that table files carry, against the published test vectors.
#include "core/files/sha256.h"

#include <gtest/gtest.h>

#include <string>

using namespace ravelo;

// Hashes each published vector twice, once in a single update call and once in pieces, and
// requires both hex digests to equal the published one.
TEST(Sha256, PublishedVectorsWholeAndInPieces) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        Sha256 whole;
        whole.update(c.input);
        EXPECT_EQ(whole.finishHex(), c.digest) << c.input.size();
        // Fed in uneven pieces that cross the 64-byte blocks.
        Sha256 pieces;
        std::size_t at = 0;
        // Piece sizes cycle 1, 2, …, 97 and then back to 1, since 97 % 97 + 1 = 1. One cycle is
        // 4,753 bytes, so pieces start and end at many offsets within and across 64-byte blocks.
        // Empty input makes no update call at all.
        for (std::size_t n = 1; at < c.input.size(); n = n % 97 + 1) {
            // Clamps the last piece so that at never passes the input's size.
            const std::size_t take = std::min(n, c.input.size() - at);
            pieces.update(c.input.data() + at, take);
            at += take;
        }
        EXPECT_EQ(pieces.finishHex(), c.digest) << c.input.size();
    }
}
