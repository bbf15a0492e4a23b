// text_codec.cpp: Windows-1252 <-> UTF-8.
#include "core/text_codec.h"

#include <array>
#include <cstdint>

namespace tb {

namespace {

// 0x80..0x9F of Windows-1252; 0 where the code page has no character.
constexpr std::array<char32_t, 32> high_block = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Chooses 1 to 4 bytes by the code point's range. For example, U+20AC gives 0xE2, then
// (0x20AC>>6)&0x3F|0x80 = 0x82, then 0x2C|0x80 = 0xAC.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the code point at `i` and moves past it; a malformed sequence
// decodes as U+FFFD one byte at a time.
char32_t next_code_point(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Classifies the lead byte: 110xxxxx has one continuation byte, 1110xxxx two, 11110xxx three.
    // A stray continuation byte or 0xF8 and above gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // i moves past the lead byte before any check. A U+FFFD result therefore consumes exactly one
    // byte, and callers' loops always advance.
    ++i;
    if (extra == 0)
        return b;
    if (extra < 0 || i + extra > s.size())
        return 0xFFFD;
    // Keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra bytes.
    // For example, C2 A3 gives (0x02<<6)|0x23 = 0xA3.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + k - 1]);
        // On a bad continuation byte, i stays just past the lead byte. The following bytes are
        // then decoded again on their own.
        if ((cont >> 6) != 2)
            return 0xFFFD;
        c = (c << 6) | (cont & 0x3F);
    }
    i += extra;
    return c;
}

char to_cp1252(char32_t c) {
    // Below 0x80 and from 0xA0 to 0xFF, the code page and Unicode agree, so the value is the byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // Anything else is looked up in the 32-entry block. Unmatched code points, U+FFFD among them,
    // become '?'.
    for (std::size_t k = 0; k < high_block.size(); ++k)
        if (high_block[k] == c && c != 0)
            return static_cast<char>(0x80 + k);
    return '?';
}

} // namespace

// Each decoded code point yields exactly one byte, so the result's length equals utf8_length of
// the input.
std::string utf8_to_cp1252(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();)
        out += to_cp1252(next_code_point(utf8, i));
    return out;
}

std::string cp1252_to_utf8(const std::string& bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        // Only 0x80 to 0x9F need the table. Its five empty positions come out as '?'.
        if (b >= 0x80 && b < 0xA0)
            append_utf8(out, high_block[b - 0x80] ? high_block[b - 0x80] : U'?');
        else
            append_utf8(out, b);
    }
    return out;
}

// Uses the same decoder as the conversions, so each byte of a malformed sequence counts as one
// character.
std::size_t utf8_length(const std::string& utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n)
        next_code_point(utf8, i);
    return n;
}

// The order matters: quotes become apostrophes first, then C0, DEL and C1 controls are dropped,
// then anything the code page lacks becomes '?'. The result is still UTF-8.
std::string storable_name(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = next_code_point(utf8, i);
        if (c == U'"')
            c = U'\'';
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            continue;
        if (to_cp1252(c) == '?')
            c = U'?';
        append_utf8(out, c);
    }
    return out;
}

} // namespace tb
