/*
 * Gives tests the cell texts of one worksheet in an .xlsx file. readSheet loads every archive
 * entry through readZip, which walks the zip's central directory from its end record and sends any
 * entry that is not stored through Inflater. It then makes three passes with QXmlStreamReader: the
 * shared strings, the workbook's sheet names when a name is asked for, and the chosen sheet's
 * cells. Inflater keeps one byte position, one bit position and one output buffer across all its
 * blocks, and its back-references copy from that buffer.
 */
#pragma once
// Reads the cells of a worksheet of an .xlsx file for tests: a small zip reader with its own
// inflate (no outside library), then the sheet's XML with the shared strings resolved.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace testsupport {

// ---- inflate (RFC 1951) -------------------------------------------------------------------------
class Inflater {
  public:
    // Only a reference to the input is kept, so the array must outlive the Inflater; readZip
    // passes a local that lives through run().
    explicit Inflater(const QByteArray& in) : in_(in) {}

    // Blocks are decoded until one has its final bit set, all into the same output; block type 3
    // throws.
    QByteArray run() {
        int last = 0;
        do {
            last = bits(1);
            const int type = bits(2);
            if (type == 0)
                stored();
            else if (type == 1)
                fixedBlock();
            else if (type == 2)
                dynamicBlock();
            else
                throw std::runtime_error("bad deflate block");
        } while (!last);
        return out_;
    }

  private:
    // counts[len] is how many symbols have a code of that length (1 to 15). symbols holds those
    // symbols in canonical order: by code length, then by symbol value.
    struct Huffman {
        std::vector<int> counts = std::vector<int>(16, 0);
        std::vector<int> symbols;
    };

    // Bits are taken least significant first within each byte, and reading past the input's end
    // throws.
    int bit() {
        if (pos_ >= in_.size()) throw std::runtime_error("deflate data ends early");
        const int b = (static_cast<unsigned char>(in_[pos_]) >> bitPos_) & 1;
        if (++bitPos_ == 8) {
            bitPos_ = 0;
            ++pos_;
        }
        return b;
    }
    // The first bit read becomes bit 0, so reading 1, 1, 0 gives 3.
    int bits(int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) v |= bit() << i;
        return v;
    }
    // offs[i] is where the symbols of length i start in symbols. For lengths {2,1,3,3}, counts are
    // 1,1,2 for lengths 1 to 3, offs are 0,1,2, and symbols becomes [1,0,2,3].
    static Huffman build(const std::vector<int>& lengths) {
        Huffman h;
        for (int l : lengths) ++h.counts[l];
        // A length of zero means the symbol has no code, so it must not push the later offsets
        // along.
        h.counts[0] = 0;
        std::vector<int> offs(16, 0);
        for (int i = 1; i < 16; ++i) offs[i] = offs[i - 1] + h.counts[i - 1];
        h.symbols.assign(lengths.size(), 0);
        for (int s = 0; s < static_cast<int>(lengths.size()); ++s)
            if (lengths[s]) h.symbols[offs[lengths[s]]++] = s;
        return h;
    }
    // Codes are read bit by bit, most significant first. first is the first code of the current
    // length and index is where that length's symbols start. With the table above, the bits 1 then
    // 0 give code 2 at length 2, which falls inside that length's one code, so symbols[1+0] = 0.
    int decode(const Huffman& h) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= bit();
            const int count = h.counts[len];
            if (code - count < first) return h.symbols[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        // Fifteen bits have been read and no length held the code.
        throw std::runtime_error("bad huffman code");
    }
    // This drops the rest of the current byte. LEN is the 16-bit little-endian value at the next
    // byte, and the four length bytes are then stepped over.
    void stored() {
        bitPos_ = 0;
        ++pos_;
        if (pos_ + 4 > in_.size()) throw std::runtime_error("bad stored block");
        const int len = static_cast<unsigned char>(in_[pos_]) |
                        (static_cast<unsigned char>(in_[pos_ + 1]) << 8);
        pos_ += 4;
        out_.append(in_.mid(pos_, len));
        pos_ += len;
    }
    // A symbol below 256 is a literal byte, 256 ends the block, and 257 to 285 index the length
    // tables. For example, 265 gives index 8, so the length is 11 plus 1 extra bit (11 or 12). A
    // distance code follows in the same way: code 4 is 5 plus 1 bit.
    void codes(const Huffman& lit, const Huffman& dist) {
        static const int lbase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int lext[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const int dbase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const int dext[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int sym = decode(lit);
            if (sym < 256) {
                out_.append(static_cast<char>(sym));
            } else if (sym == 256) {
                return;
            } else {
                sym -= 257;
                if (sym >= 29) throw std::runtime_error("bad length");
                const int len = lbase[sym] + bits(lext[sym]);
                const int ds = decode(dist);
                if (ds >= 30) throw std::runtime_error("bad distance");
                const int d = dbase[ds] + bits(dext[ds]);
                // A distance can reach back at most to the start of the output.
                if (d > out_.size()) throw std::runtime_error("distance too far");
                // Bytes are copied one at a time so a length longer than the distance repeats
                // recent output: d=1 with len=4 writes the last byte four times.
                for (int i = 0; i < len; ++i) out_.append(out_[out_.size() - d]);
            }
        }
    }
    // These are the fixed code lengths of RFC 1951, and all 30 distance codes are 5 bits long.
    void fixedBlock() {
        std::vector<int> l(288);
        for (int i = 0; i < 144; ++i) l[i] = 8;
        for (int i = 144; i < 256; ++i) l[i] = 9;
        for (int i = 256; i < 280; ++i) l[i] = 7;
        for (int i = 280; i < 288; ++i) l[i] = 8;
        codes(build(l), build(std::vector<int>(30, 5)));
    }
    void dynamicBlock() {
        // The header gives the count of literal/length codes (HLIT+257), distance codes (HDIST+1)
        // and code-length codes (HCLEN+4).
        const int nlen = bits(5) + 257, ndist = bits(5) + 1, ncode = bits(4) + 4;
        static const int order[] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                    11, 4,  12, 3, 13, 2, 14, 1, 15};
        std::vector<int> cl(19, 0);
        // Code-length lengths arrive in this permuted order, and those not sent stay 0.
        for (int i = 0; i < ncode; ++i) cl[order[i]] = bits(3);
        const Huffman clh = build(cl);
        std::vector<int> lengths;
        // Symbol 16 repeats the previous length 3 to 6 times, 17 writes zeros 3 to 10 times, and
        // 18 writes zeros 11 to 138 times. A run may cross from the literal lengths into the
        // distance lengths.
        while (static_cast<int>(lengths.size()) < nlen + ndist) {
            const int sym = decode(clh);
            if (sym < 16) {
                lengths.push_back(sym);
            } else {
                int rep = 0, val = 0;
                if (sym == 16) {
                    if (lengths.empty()) throw std::runtime_error("bad repeat");
                    val = lengths.back();
                    rep = 3 + bits(2);
                } else if (sym == 17) {
                    rep = 3 + bits(3);
                } else {
                    rep = 11 + bits(7);
                }
                lengths.insert(lengths.end(), rep, val);
            }
        }
        // The first nlen lengths build the literal/length table and the rest build the distance
        // table.
        codes(build(std::vector<int>(lengths.begin(), lengths.begin() + nlen)),
              build(std::vector<int>(lengths.begin() + nlen, lengths.end())));
    }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    int bitPos_ = 0;
    QByteArray out_;
};

// ---- zip
// -----------------------------------------------------------------------------------------
inline std::uint32_t le32(const QByteArray& b, qsizetype at) {
    // The top byte is widened to 32 bits before the shift by 24, so a byte of 0x80 or more does
    // not shift into the sign of an int.
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8) |
           (static_cast<unsigned char>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}
inline std::uint16_t le16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

// The entries of a zip file by name, uncompressed (through the central directory).
inline QMap<QString, QByteArray> readZip(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot open zip");
    const QByteArray z = f.readAll();
    // This finds the last end-of-central-directory signature in the file.
    qsizetype eocd = z.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0) throw std::runtime_error("no zip directory");
    // The entry count is at offset 10 of that record and the directory's start is at offset 16.
    const int entries = le16(z, eocd + 10);
    qsizetype at = le32(z, eocd + 16);
    QMap<QString, QByteArray> out;
    for (int i = 0; i < entries; ++i) {
        // Each central directory record must begin with the signature 0x02014b50.
        if (le32(z, at) != 0x02014b50) throw std::runtime_error("bad zip directory");
        const int method = le16(z, at + 10);
        const qsizetype csize = le32(z, at + 20);
        const int nameLen = le16(z, at + 28), extraLen = le16(z, at + 30),
                  commentLen = le16(z, at + 32);
        const qsizetype local = le32(z, at + 42);
        const QString name = QString::fromUtf8(z.mid(at + 46, nameLen));
        // Data starts after the local header's 30 fixed bytes plus its own name and extra lengths,
        // read from offsets 26 and 28. These can differ from the central record's lengths.
        const qsizetype data = local + 30 + le16(z, local + 26) + le16(z, local + 28);
        const QByteArray raw = z.mid(data, csize);
        // Method 0 is copied as it is and any other method is inflated. A repeated name keeps the
        // later entry.
        out[name] = method == 0 ? raw : Inflater(raw).run();
        // The next record follows this one's variable-length name, extra field and comment.
        at += 46 + nameLen + extraLen + commentLen;
    }
    return out;
}

// The cells of worksheet `n` (from 1, in the workbook's order) ("A1" -> text; numbers as written
// in the sheet); `sheetName` receives its name.
inline QMap<QString, QString> readSheet(const QString& path, int n, QString* sheetName = nullptr) {
    const QMap<QString, QByteArray> zip = readZip(path);
    QStringList shared;
    {
        // A missing part gives an empty array, so shared stays empty and no error is raised.
        QXmlStreamReader x(zip.value(QStringLiteral("xl/sharedStrings.xml")));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            // Every t inside one si is joined, so text split into rich-text runs becomes a single
            // string.
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                cur += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                inSi = false;
                shared << cur;
            }
        }
    }
    if (sheetName) {
        QXmlStreamReader x(zip.value(QStringLiteral("xl/workbook.xml")));
        int seen = 0;
        while (!x.atEnd()) {
            x.readNext();
            // This counts sheet elements in document order. With fewer than n of them, *sheetName
            // is left unchanged.
            if (x.isStartElement() && x.name() == QLatin1String("sheet") && ++seen == n) {
                *sheetName = x.attributes().value(QLatin1String("name")).toString();
                break;
            }
        }
    }
    QMap<QString, QString> cells;
    // The part is picked directly as sheet<n>.xml.
    QXmlStreamReader x(zip.value(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        // Each c start remembers the reference and type for the v or t elements that follow it.
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() &&
                   (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            const QString v = x.readElementText();
            // For type "s" the value is an index into shared, and an index out of range gives an
            // empty string. A cell with several values keeps its last one, and a cell with none
            // gets no entry.
            cells[ref] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

// Worksheet 1, the first in the workbook's order.
inline QMap<QString, QString> readFirstSheet(const QString& path, QString* sheetName = nullptr) {
    return readSheet(path, 1, sheetName);
}

}  // namespace testsupport
