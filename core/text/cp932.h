#pragma once
// The program holds text as UTF-8. CP932 (the Japanese ANSI code page) is used for the project
// file, for byte widths of fields and padding, and for the byte positions of look-up strings.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ravelo {

// UTF-8 -> CP932 bytes; nothing when a character has no CP932 form or the UTF-8 is invalid.
std::optional<std::string> toCp932(std::string_view utf8);
// The same written from `o` on, taking at most utf8.size() bytes (no character is longer in CP932):
// the end of what was written, or nullptr when a character has no CP932 form.
char* writeCp932(std::string_view utf8, char* o);
// CP932 bytes -> UTF-8; nothing when the bytes are not valid CP932.
std::optional<std::string> fromCp932(std::string_view cp932);
// True when every character of the UTF-8 text can be written in CP932.
bool isCp932(std::string_view utf8);

// Bytes the text takes in CP932 (full-width 2, ASCII and half-width katakana 1). A character
// without a CP932 form counts as 2.
std::size_t cp932Width(std::string_view utf8);

// The longest prefix of the text whose CP932 width is at most `bytes`; never splits a character.
std::string cutToWidth(std::string_view utf8, std::size_t bytes);

// Pads with blanks on the right to `bytes` CP932 bytes ("%-Ns"); a wider text is left whole.
std::string padRightToWidth(std::string_view utf8, std::size_t bytes);
// Pads with blanks on the left ("%Ns").
std::string padLeftToWidth(std::string_view utf8, std::size_t bytes);

// 1-based CP932 byte position of `needle` in `haystack` (as Pos on an ANSI string); 0 when absent.
// An empty needle gives 0.
std::size_t bytePos(std::string_view needle, std::string_view haystack);

// Copy(s, index, count) on the CP932 bytes of s, index 1-based, returned as UTF-8. A cut through a
// double-byte character drops that character's half.
std::string byteCopy(std::string_view utf8, std::size_t index, std::size_t count);

// First `n` characters (not bytes) of a UTF-8 text.
std::string firstChars(std::string_view utf8, std::size_t n);
// Number of characters of a UTF-8 text.
std::size_t charCount(std::string_view utf8);

}  // namespace ravelo
