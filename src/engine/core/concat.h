// concat.h: joining pieces of text in one go.
//
// g++ 12 at -O3 warns falsely about "literal" + std::string (its bug
// 105329); joining the pieces here sidesteps it and allocates once.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tb {

inline std::string concat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (auto p : parts)
        size += p.size();
    std::string out;
    out.reserve(size);
    for (auto p : parts)
        out += p;
    return out;
}

} // namespace tb
