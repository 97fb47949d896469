#pragma once
// Which way a slider or scroll bar grows.

namespace engine {

enum class UiDirection { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

inline int direction_axis(UiDirection d) {
  return d == UiDirection::kLeftToRight || d == UiDirection::kRightToLeft ? 0 : 1;
}
inline bool direction_reversed(UiDirection d) {
  return d == UiDirection::kRightToLeft || d == UiDirection::kTopToBottom;
}

}  // namespace engine
