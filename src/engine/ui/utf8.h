#pragma once
// UTF-8 to code points. Malformed bytes become U+FFFD, one per bad byte, so a broken string
// still shows where it broke.

#include <string>
#include <string_view>

namespace engine {

std::u32string utf8_to_codepoints(std::string_view text);
std::string codepoint_to_utf8(char32_t cp);

}  // namespace engine
