#pragma once
// Arabic text for display: the letters joined into their presentation forms (initial, medial,
// final, isolated, and the lam-alef ligatures) and laid out in visual order, left to right, so
// that a renderer that draws code points one after another shows it correctly. Diacritic marks
// are always dropped and Western digits become Arabic-Indic digits, which keep their left-to-
// right order inside the right-to-left line. Each line of a multi-line text is laid out alone.
//
// Text without Arabic letters keeps its order (a left-to-right line stays left to right).

#include <string>
#include <string_view>

namespace engine {

// UTF-8 in logical (typing) order to UTF-8 in display form. Malformed UTF-8 sequences become
// U+FFFD.
std::string shape_arabic(std::string_view logical_text);

}  // namespace engine
