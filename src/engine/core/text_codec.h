// text_codec.h: the Windows-1252 text of the state files, and UTF-8 in memory.
#pragma once

#include <string>

namespace tb {

// Characters outside Windows-1252 become "?".
std::string utf8_to_cp1252(const std::string& utf8);
std::string cp1252_to_utf8(const std::string& bytes);

// The number of characters (code points) in a UTF-8 text.
std::size_t utf8_length(const std::string& utf8);

// A name as the high-score table can keep it: every character representable
// in the file, a double quote turned into an apostrophe (the file format has
// no escape for it) and control characters dropped.
std::string storable_name(const std::string& utf8);

} // namespace tb
