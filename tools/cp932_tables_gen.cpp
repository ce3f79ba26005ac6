// Build-time generator of the CP932 tables of core/text: asks the system converter (glibc iconv
// "CP932") once for every character of the Basic Multilingual Plane and for every one- and two-byte
// CP932 sequence, and writes the answers as constant arrays (see core/text/cp932_tables.h).
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kNone = 0xFFFF;
constexpr std::uint16_t kLead = 0xFFFE;

std::string utf8Of(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// One conversion of the whole input: the output bytes, or the errno of the failure.
struct Result {
    bool ok = false;
    int error = 0;
    std::string out;
};

Result run(iconv_t cd, const std::string& in) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    Result r;
    char buf[32];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = buf;
    std::size_t outLeft = sizeof buf;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        r.error = errno;
        return r;
    }
    r.ok = true;
    r.out.assign(buf, sizeof buf - outLeft);
    return r;
}

// The code point of a UTF-8 text of exactly one BMP character; -1 otherwise.
long singleBmp(const std::string& s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.size() == 1 && b(0) < 0x80) return b(0);
    if (s.size() == 2 && (b(0) & 0xE0) == 0xC0) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (s.size() == 3 && (b(0) & 0xF0) == 0xE0)
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return -1;
}

bool writeArray(std::FILE* f, const char* name, const std::vector<std::uint16_t>& v) {
    std::fprintf(f, "extern const std::uint16_t %s[%zu] = {\n", name, v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        std::fprintf(f, "%u,%s", static_cast<unsigned>(v[i]), (i % 24 == 23) ? "\n" : "");
    return std::fprintf(f, "};\n") > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 2;
    }
    iconv_t enc = iconv_open("CP932", "UTF-8");
    iconv_t dec = iconv_open("UTF-8", "CP932");
    if (enc == reinterpret_cast<iconv_t>(-1) || dec == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "cp932_tables_gen: the system converter has no CP932\n");
        return 1;
    }

    // Encoding: the CP932 form of each BMP character (one byte as its value, two as lead << 8 |
    // trail), kNone when it has none.
    std::vector<std::uint16_t> encode(0x10000, kNone);
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const Result r = run(enc, utf8Of(cp));
        if (!r.ok) continue;
        const auto b0 = static_cast<unsigned char>(r.out[0]);
        if (r.out.size() == 1) {
            encode[cp] = b0;
        } else if (r.out.size() == 2) {
            encode[cp] =
                static_cast<std::uint16_t>((b0 << 8) | static_cast<unsigned char>(r.out[1]));
        } else {
            std::fprintf(stderr, "cp932_tables_gen: U+%04X gives %zu bytes\n",
                         static_cast<unsigned>(cp), r.out.size());
            return 1;
        }
    }

    // Decoding of a single byte: its character, kLead when it starts a double-byte character (alone
    // it is incomplete), kNone when it is not CP932.
    std::vector<std::uint16_t> decode1(0x100, kNone);
    // Decoding of lead (0x80..0xFF) and trail: the character, kNone when the pair is not CP932.
    std::vector<std::uint16_t> decode2(0x8000, kNone);
    for (unsigned b = 0; b < 0x100; ++b) {
        const Result r = run(dec, std::string(1, static_cast<char>(b)));
        if (r.ok) {
            const long cp = singleBmp(r.out);
            if (cp < 0 || cp >= kLead) {
                std::fprintf(stderr, "cp932_tables_gen: byte %02X gives no single BMP character\n",
                             b);
                return 1;
            }
            decode1[b] = static_cast<std::uint16_t>(cp);
            continue;
        }
        if (r.error != EINVAL) continue;
        if (b < 0x80) {
            std::fprintf(stderr, "cp932_tables_gen: lead byte %02X below 0x80\n", b);
            return 1;
        }
        decode1[b] = kLead;
        for (unsigned t = 0; t < 0x100; ++t) {
            const Result p = run(dec, std::string{static_cast<char>(b), static_cast<char>(t)});
            if (!p.ok) continue;
            const long cp = singleBmp(p.out);
            if (cp < 0 || cp >= kLead) {
                std::fprintf(stderr, "cp932_tables_gen: %02X %02X gives no single BMP character\n",
                             b, t);
                return 1;
            }
            decode2[(b - 0x80) * 0x100 + t] = static_cast<std::uint16_t>(cp);
        }
    }
    iconv_close(enc);
    iconv_close(dec);

    const std::string tmp = std::string(argv[1]) + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) {
        std::perror(tmp.c_str());
        return 1;
    }
    std::fprintf(f,
                 "// Generated by tools/cp932_tables_gen.cpp from the system's CP932 converter. Do "
                 "not edit.\n");
    std::fprintf(f,
                 "#include \"core/text/cp932_tables.h\"\n\nnamespace ravelo::cp932_tables {\n\n");
    bool ok = writeArray(f, "kEncode", encode) && writeArray(f, "kDecode1", decode1) &&
              writeArray(f, "kDecode2", decode2);
    ok = std::fprintf(f, "\n}  // namespace ravelo::cp932_tables\n") > 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
