#include "core/text/cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

namespace ravelo {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

TEST(Cp932, ConvertsTypicalTextsBothWays) {
    struct Case {
        const char* utf8;
        std::string cp932;
    };
    const Case cases[] = {
        {"ﾌｧｲﾙ", bytes({0xCC, 0xA7, 0xB2, 0xD9})},
        {"①物件概要", bytes({0x87, 0x40, 0x95, 0xA8, 0x8C, 0x8F, 0x8A, 0x54, 0x97, 0x76})},
        {"㎡", bytes({0x87, 0x75})},
        {"～", bytes({0x81, 0x60})},
        {"－", bytes({0x81, 0x7C})},
        {"\u3000", bytes({0x81, 0x40})},
        {"Ravelo LT 1.1", "Ravelo LT 1.1"},
        {"事務所ﾋﾞﾙ", bytes({0x8E, 0x96, 0x96, 0xB1, 0x8F, 0x8A, 0xCB, 0xDE, 0xD9})},
        {"ⅰ", bytes({0xFA, 0x40})},  // NEC/IBM extension
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto out = toCp932(c.utf8);
        ASSERT_TRUE(out.has_value()) << c.utf8;
        EXPECT_EQ(*out, c.cp932) << c.utf8;
        EXPECT_EQ(fromCp932(c.cp932), std::optional<std::string>(c.utf8)) << c.utf8;
        EXPECT_TRUE(isCp932(c.utf8)) << c.utf8;
    }
}

TEST(Cp932, LookAlikesMapToTheCodePageCharacter) {
    // What a Linux input method types for the wave dash and the minus sign are stored as the code
    // page's own characters, and read back as those.
    EXPECT_EQ(toCp932("〜"), bytes({0x81, 0x60}));  // U+301C
    EXPECT_EQ(toCp932("−"), bytes({0x81, 0x7C}));   // U+2212
    EXPECT_EQ(fromCp932(*toCp932("〜")), "～");
    EXPECT_EQ(fromCp932(*toCp932("−")), "－");
}

TEST(Cp932, RefusesTextWithoutAForm) {
    for (const std::string& text :
         {std::string("é"), std::string("😀"), std::string("a\u00A0b"), std::string("\xFF"),
          std::string("\xC3"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
          std::string("ab\xE3\x81")}) {
        EXPECT_FALSE(toCp932(text).has_value()) << text;
        EXPECT_FALSE(isCp932(text)) << text;
    }
    for (const std::string& bad : {bytes({0x81}), bytes({0x41, 0x81}), bytes({0x81, 0x20}),
                                   bytes({0x85, 0x40}), bytes({0xA0}), bytes({0x80})}) {
        EXPECT_FALSE(fromCp932(bad).has_value());
    }
}

TEST(Cp932, LongTextsConvert) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "暖房便座ﾌｧｲﾙ";
    const auto cp = toCp932(text);
    ASSERT_TRUE(cp.has_value());
    EXPECT_EQ(cp->size(), 5000u * 12);
    EXPECT_EQ(fromCp932(*cp), text);
}

// Texts of every length around the size up to which a text is decoded on the stack (256 bytes),
// built of pieces whose forms are known: plain ASCII, mixed, half-width katakana, and each with a
// piece that has no form (or bytes that are not CP932) at its start, middle or end.
TEST(Cp932, TextsOfEveryLengthConvertAsTheirPieces) {
    struct Piece {
        std::string utf8, cp932;
    };
    const Piece ascii{"Ravelo 1.1;", "Ravelo 1.1;"};
    const Piece kanji{"①物件", bytes({0x87, 0x40, 0x95, 0xA8, 0x8C, 0x8F})};
    const Piece kana{"ﾌｧｲﾙ", bytes({0xCC, 0xA7, 0xB2, 0xD9})};
    const Piece mixed{"5LDK住戸", bytes({'5', 'L', 'D', 'K', 0x8F, 0x5A, 0x8C, 0xCB})};
    const std::vector<std::vector<Piece>> patterns = {
        {ascii}, {kanji}, {kana}, {mixed}, {ascii, kanji, kana, mixed}};
    for (const auto& pattern : patterns) {
        Piece text;
        for (std::size_t k = 0; text.cp932.size() < 300; ++k) {
            const Piece& p = pattern[k % pattern.size()];
            text.utf8 += p.utf8;
            text.cp932 += p.cp932;
            EXPECT_EQ(toCp932(text.utf8), text.cp932) << text.utf8;
            EXPECT_EQ(fromCp932(text.cp932), text.utf8) << text.utf8;
            // Written in place, within the bytes of the UTF-8 text.
            std::string room(text.utf8.size(), '#');
            char* end = writeCp932(text.utf8, room.data());
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(std::string(room.data(), static_cast<std::size_t>(end - room.data())),
                      text.cp932);
            for (const std::size_t at : {std::size_t{0}, text.utf8.size() / 2, text.utf8.size()}) {
                // A character without a form, where a character begins.
                std::string bad = text.utf8;
                std::size_t cut = at;
                while (cut < bad.size() && (static_cast<unsigned char>(bad[cut]) & 0xC0) == 0x80)
                    ++cut;
                bad.insert(cut, "é");
                EXPECT_FALSE(toCp932(bad).has_value()) << bad;
                std::string badRoom(bad.size(), '#');
                EXPECT_EQ(writeCp932(bad, badRoom.data()), nullptr) << bad;
            }
            // Bytes that are not CP932; a lead byte is one only at the end.
            for (const std::string& bad : {bytes({0xA0}), bytes({0x85, 0x40})})
                EXPECT_FALSE(fromCp932(bad + text.cp932).has_value());
            for (const std::string& bad : {bytes({0xA0}), bytes({0x85, 0x40}), bytes({0x81})})
                EXPECT_FALSE(fromCp932(text.cp932 + bad).has_value());
        }
    }
}

TEST(Cp932Width, BytesInTheCodePage) {
    struct Case {
        const char* text;
        std::size_t width;
    };
    const Case cases[] = {
        {"", 0},         {"abc", 3}, {"ﾌｧｲﾙ", 4}, {"①物件概要", 10}, {"㎡", 2},
        {"\u3000", 2},   {"😀", 2},   {"é", 2},  // no form: counted as a double-byte character
        {"¥", 1},                               // written as the single byte 0x5C
        {"5LDK住戸", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(cp932Width(c.text), c.width) << c.text;
}

TEST(CutToWidth, NeverSplitsACharacter) {
    struct Case {
        const char* text;
        std::size_t bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"①物件概要", 5, "①物"},
        {"①物件概要", 6, "①物件"},
        {"ﾌｧｲﾙ", 3, "ﾌｧｲ"},
        {"abc", 10, "abc"},
        {"①", 1, ""},
        {"abc", 0, ""},
        {"a暖b", 2, "a"},
        {"", 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutToWidth(c.text, c.bytes), c.expected) << c.text << " " << c.bytes;
}

TEST(PadToWidth, FillsWithBlanksAndNeverCuts) {
    EXPECT_EQ(padRightToWidth("①物", 6), "①物  ");
    EXPECT_EQ(padRightToWidth("ﾌｧｲﾙ", 6), "ﾌｧｲﾙ  ");
    EXPECT_EQ(padRightToWidth("abcdef", 3), "abcdef");
    EXPECT_EQ(padRightToWidth("", 2), "  ");
    EXPECT_EQ(padLeftToWidth("1,500", 6), " 1,500");
    EXPECT_EQ(padLeftToWidth("365", 5), "  365");
    EXPECT_EQ(padLeftToWidth("暖房", 5), " 暖房");
    EXPECT_EQ(padLeftToWidth("123456", 4), "123456");
}

TEST(BytePos, OneBasedBytePositionOfTheFirstMatch) {
    struct Case {
        const char* needle;
        const char* haystack;
        std::size_t expected;
    };
    const char* rooms = "事務会議応接更衣休憩管理店舗";
    const char* types = "5L4L3L2L1L1K管集事店";
    const Case cases[] = {
        {"事務", rooms, 1},
        {"管理", rooms, 21},
        {"店舗", rooms, 25},
        {"倉庫", rooms, 0},
        {"1K", types, 11},
        {"管", types, 13},
        {"事", types, 17},
        {"店", types, 19},
        {"5L", types, 1},
        {"ﾍﾞﾗﾝ", "玄関室内ﾍﾞﾗﾝﾀﾞ", 9},
        {"同", "同屋1F", 1},
        {"1F", "同屋1F", 5},
        {"L", "ELV", 2},
        {"", "abc", 0},
        {"a", "", 0},
        {"abcd", "abc", 0},
        {"〜", "a～", 2},  // the same code page character
        {"😀", "a😀", 2},    // characters without a form still match themselves
        // A match must start on a character: "c" is the trail byte of 議 (0x8B 0x63).
        {"c", "議", 0},
        {"c", "議c", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bytePos(c.needle, c.haystack), c.expected) << c.needle << " in " << c.haystack;
}

TEST(ByteCopy, CopiesCodePageBytesAndDropsCutHalves) {
    struct Case {
        const char* text;
        std::size_t index;
        std::size_t count;
        const char* expected;
    };
    const Case cases[] = {
        {"事務所A", 1, 4, "事務"},
        {"事務所A", 1, 3, "事"},  // the cut through 務 drops its half
        {"事務所A", 2, 4, "務"},  // starts inside 事, ends inside 所
        {"事務所A", 7, 5, "A"},
        {"事務所A", 8, 1, ""},
        {"ﾍﾞﾗﾝﾀﾞ", 1, 4, "ﾍﾞﾗﾝ"},
        {"5LDK住戸", 1, 2, "5L"},
        {"abc", 0, 2, "ab"},  // an index below 1 counts from the start
        {"abc", 2, 0, ""},
        {"abc", 2, static_cast<std::size_t>(-1), "bc"},
        {"", 1, 4, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(byteCopy(c.text, c.index, c.count), c.expected)
            << c.text << " " << c.index << " " << c.count;
    }
}

TEST(Characters, CountedAsCharactersNotBytes) {
    EXPECT_EQ(firstChars("7111 暖房便座 A", 4), "7111");
    EXPECT_EQ(firstChars("暖房便座", 2), "暖房");
    EXPECT_EQ(firstChars("ab", 5), "ab");
    EXPECT_EQ(firstChars("😀x", 1), "😀");
    EXPECT_EQ(firstChars("abc", 0), "");
    EXPECT_EQ(charCount("①物件概要"), 5u);
    EXPECT_EQ(charCount("ﾌｧｲﾙ"), 4u);
    EXPECT_EQ(charCount(""), 0u);
    EXPECT_EQ(charCount("a\xFF"
                        "b"),
              3u);  // a stray byte counts as one
}

}  // namespace
}  // namespace ravelo

namespace ravelo {

// ---- the tables against the system's converter ------------------------------------------------

namespace {

// One whole conversion through glibc iconv; nothing on any error.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    std::optional<std::string> operator()(const std::string& in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buf[64];
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outPtr = buf;
        std::size_t outLeft = sizeof buf;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        return std::string(buf, sizeof buf - outLeft);
    }

  private:
    iconv_t cd_;
};

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace

// Every character of the Basic Multilingual Plane (and a sample beyond it) encodes as glibc's
// "CP932" encodes it, with the width that follows from its form.
TEST(Cp932Tables, EncodingEqualsTheSystemConverter) {
    Converter enc("CP932", "UTF-8");
    ASSERT_TRUE(enc.ok());
    int differences = 0;
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string s = utf8(cp);
        const std::optional<std::string> want = enc(s);
        const std::optional<std::string> got = toCp932(s);
        if (got != want && ++differences <= 5)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp);
        const std::size_t width = want ? want->size() : 2;
        if (cp932Width(s) != width && ++differences <= 5)
            ADD_FAILURE() << "width of U+" << std::hex << static_cast<unsigned>(cp);
    }
    for (char32_t cp : {0x10000u, 0x1F600u, 0x20B9Fu, 0x10FFFFu}) {
        EXPECT_EQ(toCp932(utf8(cp)), enc(utf8(cp)));
        EXPECT_EQ(cp932Width(utf8(cp)), 2u);
    }
    EXPECT_EQ(differences, 0);
}

// Every one- and two-byte sequence decodes as glibc's "CP932" decodes it: the whole CP932 code
// space, each lead byte with every trail byte, invalid and incomplete sequences included.
TEST(Cp932Tables, DecodingEqualsTheSystemConverter) {
    Converter dec("UTF-8", "CP932");
    ASSERT_TRUE(dec.ok());
    int differences = 0;
    int valid = 0;
    for (unsigned b = 0; b < 0x100; ++b) {
        const std::string one(1, static_cast<char>(b));
        if (fromCp932(one) != dec(one) && ++differences <= 5)
            ADD_FAILURE() << "byte " << std::hex << b;
        for (unsigned t = 0; t < 0x100; ++t) {
            const std::string two{static_cast<char>(b), static_cast<char>(t)};
            const std::optional<std::string> want = dec(two);
            if (want) ++valid;
            if (fromCp932(two) != want && ++differences <= 5)
                ADD_FAILURE() << "bytes " << std::hex << b << " " << t;
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(valid, 20000);  // the converter was really asked
}

}  // namespace ravelo
