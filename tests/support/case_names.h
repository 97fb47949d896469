#pragma once
// Readable names for the cases of parameterised tests. Without a name generator GoogleTest
// numbers the cases and ctest shows their raw bytes, so a failing case can neither be read nor
// picked with -R; every INSTANTIATE_TEST_SUITE_P passes NameCase() instead.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

namespace testing_support {

// The label as one CamelCase word that GoogleTest accepts as a case name:
// "from behind, guard all round" -> "FromBehindGuardAllRound", "--frames -3" -> "FramesMinus3".
inline std::string CaseName(std::string_view label) {
  std::string name;
  bool word_start = true;
  for (std::size_t i = 0; i < label.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(label[i]);
    if (std::isalnum(c)) {
      name += word_start ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
      word_start = false;
    } else {
      // A minus sign must survive, or "-3" and "3" would name the same case.
      const bool minus = c == '-' && i + 1 < label.size() &&
                         std::isdigit(static_cast<unsigned char>(label[i + 1])) &&
                         (i == 0 || !std::isalnum(static_cast<unsigned char>(label[i - 1])));
      if (minus) name += "Minus";
      word_start = true;
    }
  }
  return name.empty() ? "Unnamed" : name;
}

// The name generator: a case that is itself text is named after its text, any other case after
// its `name` member.
struct NameCase {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& case_info) const {
    if constexpr (std::is_convertible_v<const Case&, std::string_view>) {
      return CaseName(case_info.param);
    } else {
      return CaseName(case_info.param.name);
    }
  }
};

}  // namespace testing_support
