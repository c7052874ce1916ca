#pragma once
// Short display of large counts and Chinese numerals of small numbers. The unit words and numerals
// are Chinese keys of the language table; callers translate them through the language helpers.
#include <cstdint>
#include <string>

namespace core {

class UIUtil {
 public:
  UIUtil() = delete;

  // Up to 99999 in full; then 万 (4 digits behind the point), 亿 (8) and 兆 (12): the point is put
  // in, the text cut to 5 characters (no rounding) and trailing '.' removed. From 10^16 on, 尘 alone.
  // A negative count gets "-" in front of the form of its absolute value.
  static std::string ShowBigCount(int64_t n);

  // "一" .. "二十" for 1 .. 20; any other number logs the error line
  // "该数字无法转汉字" followed by the number and returns that line.
  static std::string ChangeArabicToChinese(int n);
};

}  // namespace core
