#include "core/print/ppd_names.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ravelo::print {

namespace {

struct Name {
    std::string_view keyword, text;
};

constexpr Name kGroups[] = {
    {"General", "一般"},
    {"InstallableOptions", "オプション装置"},
};

// The options of the PPD format's own keywords (and the print system's ColorModel and
// cupsPrintQuality).
constexpr Name kOptions[] = {
    {"BindColor", "製本テープの色"},
    {"BindEdge", "綴じ位置"},
    {"BindType", "製本方法"},
    {"BindWhen", "製本の単位"},
    {"Collate", "丁合い"},
    {"ColorModel", "カラーモード"},
    {"CutMedia", "用紙のカット"},
    {"Duplex", "両面印刷"},
    {"Fold", "折り"},
    {"FoldType", "折りの種類"},
    {"FoldWhen", "折りの単位"},
    {"InputSlot", "給紙方法"},
    {"InstalledMemory", "搭載メモリー"},
    {"Jog", "オフセット排紙"},
    {"ManualFeed", "手差し給紙"},
    {"MediaColor", "用紙の色"},
    {"MediaType", "用紙の種類"},
    {"MediaWeight", "用紙の重さ"},
    {"MirrorPrint", "鏡像印刷"},
    {"NegativePrint", "ネガ印刷"},
    {"OutputBin", "排紙先"},
    {"OutputMode", "出力モード"},
    {"OutputOrder", "排紙順"},
    {"PageRegion", "印刷領域"},
    {"PageSize", "用紙サイズ"},
    {"Resolution", "解像度"},
    {"Separations", "色分解"},
    {"Slipsheet", "合紙"},
    {"Smoothing", "スムージング"},
    {"StapleLocation", "ステープル位置"},
    {"StapleOrientation", "ステープルの向き"},
    {"StapleWhen", "ステープルの単位"},
    {"StapleX", "ステープル位置 (横)"},
    {"StapleY", "ステープル位置 (縦)"},
    {"TraySwitch", "トレイ自動切り替え"},
    {"cupsPrintQuality", "印刷品質"},
};

struct Choice {
    // The option's keyword, the group's for a choice of any option in the group, or "" for a
    // choice of any option.
    std::string_view option, keyword, text;
};

constexpr Choice kChoices[] = {
    {"ColorModel", "Gray", "グレースケール"},
    {"ColorModel", "RGB", "カラー"},
    {"ColorModel", "CMYK", "カラー (CMYK)"},
    {"InputSlot", "Auto", "自動"},
    {"InputSlot", "Manual", "手差し"},
    {"InputSlot", "Upper", "上段トレイ"},
    {"InputSlot", "Middle", "中段トレイ"},
    {"InputSlot", "Lower", "下段トレイ"},
    {"InputSlot", "Envelope", "封筒フィーダー"},
    {"InputSlot", "LargeCapacity", "大容量トレイ"},
    {"MediaType", "Auto", "自動"},
    {"MediaType", "Plain", "普通紙"},
    {"MediaType", "Recycled", "再生紙"},
    {"MediaType", "Thick", "厚紙"},
    {"MediaType", "Thin", "薄紙"},
    {"MediaType", "Glossy", "光沢紙"},
    {"MediaType", "Photo", "写真用紙"},
    {"MediaType", "Labels", "ラベル紙"},
    {"MediaType", "Label", "ラベル紙"},
    {"MediaType", "Envelope", "封筒"},
    {"MediaType", "Transparency", "透明フィルム"},
    {"MediaType", "Letterhead", "レターヘッド"},
    {"OutputBin", "Upper", "上段"},
    {"OutputBin", "Lower", "下段"},
    {"OutputBin", "Rear", "背面"},
    {"OutputBin", "FaceUp", "表向き"},
    {"OutputBin", "FaceDown", "裏向き"},
    {"OutputOrder", "Normal", "標準"},
    {"OutputOrder", "Reverse", "逆順"},
    {"StapleLocation", "UpperLeft", "左上"},
    {"StapleLocation", "UpperRight", "右上"},
    {"StapleLocation", "LowerLeft", "左下"},
    {"StapleLocation", "LowerRight", "右下"},
    {"MediaColor", "White", "白"},
    {"MediaColor", "Black", "黒"},
    {"MediaColor", "Blue", "青"},
    {"MediaColor", "Green", "緑"},
    {"MediaColor", "Red", "赤"},
    {"MediaColor", "Yellow", "黄"},
    {"MediaColor", "Pink", "ピンク"},
    {"MediaColor", "Ivory", "アイボリー"},
    {"MediaColor", "Gray", "灰色"},
    {"MediaColor", "Clear", "透明"},
    {"cupsPrintQuality", "Draft", "ドラフト"},
    {"cupsPrintQuality", "Normal", "標準"},
    {"cupsPrintQuality", "High", "高品質"},
    // An installable option's: whether the printer has the part.
    {"InstallableOptions", "True", "あり"},
    {"InstallableOptions", "False", "なし"},
    {"", "True", "オン"},
    {"", "False", "オフ"},
    {"", "On", "オン"},
    {"", "Off", "オフ"},
    {"", "None", "なし"},
    // When a finishing is done (Jog, CutMedia, Slipsheet, FoldWhen, StapleWhen, BindWhen).
    {"", "EndOfPage", "ページごと"},
    {"", "EndOfSet", "部ごと"},
    {"", "EndOfJob", "ジョブごと"},
};

// Whether `utf8` holds a character of the Japanese scripts (kana, kanji, half-width kana).
bool writtenInJapanese(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xF0) != 0xE0 || i + 2 >= utf8.size()) continue;
        const std::uint32_t cp =
            (std::uint32_t(c & 0x0F) << 12) |
            (std::uint32_t(static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
            (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
        if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
            (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
            (cp >= 0xFF66 && cp <= 0xFF9F))
            return true;
    }
    return false;
}

std::string_view digitsAt(std::string_view s, std::size_t& i) {
    const std::size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return s.substr(start, i - start);
}

// A resolution's keyword ("600dpi", "1200x600dpi") written out ("600 dpi", "1200 × 600 dpi");
// empty for any other.
std::string resolutionText(std::string_view keyword) {
    std::size_t i = 0;
    const std::string_view across = digitsAt(keyword, i);
    std::string_view down;
    if (i < keyword.size() && keyword[i] == 'x') {
        ++i;
        down = digitsAt(keyword, i);
        if (down.empty()) return {};
    }
    if (across.empty() || keyword.substr(i) != "dpi") return {};
    std::string out(across);
    if (!down.empty()) out += " × " + std::string(down);
    return out + " dpi";
}

// The program's name for the choice `keyword` of `option`; empty when it knows none.
std::string choiceText(const PpdOption& option, std::string_view keyword) {
    if (option.keyword == "Resolution") return resolutionText(keyword);
    for (std::string_view of : {std::string_view(option.keyword),
                                std::string_view(option.groupKeyword), std::string_view()})
        for (const Choice& c : kChoices)
            if (c.option == of && c.keyword == keyword) return std::string(c.text);
    return {};
}

template <std::size_t N>
std::string_view nameIn(const Name (&names)[N], std::string_view keyword) {
    for (const Name& n : names)
        if (n.keyword == keyword) return n.text;
    return {};
}

// `text` named `known`, unless the file's own text is Japanese or the program knows no name.
void rename(std::string& text, std::string_view known) {
    if (!known.empty() && !writtenInJapanese(text)) text = std::string(known);
}

}  // namespace

void nameInJapanese(PpdOptions& ppd) {
    for (PpdOption& o : ppd.options) {
        if (!o.group.empty()) rename(o.group, nameIn(kGroups, o.groupKeyword));
        rename(o.text, nameIn(kOptions, o.keyword));
        // Two choices never read alike: a name of the program's that another choice of the
        // option already reads gives way to the file's own text.
        std::vector<std::string> named;
        named.reserve(o.choices.size());
        std::unordered_map<std::string_view, int> reading;  // name -> choices named so
        reading.reserve(o.choices.size());
        for (const PpdChoice& c : o.choices) {
            named.push_back(c.text);
            rename(named.back(), choiceText(o, c.keyword));
        }
        for (const std::string& n : named) ++reading[n];
        for (std::size_t i = 0; i < o.choices.size(); ++i)
            if (reading[named[i]] == 1 || named[i] == o.choices[i].text)
                o.choices[i].text = named[i];
    }
}

}  // namespace ravelo::print
