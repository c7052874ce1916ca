/*
 * Turns integers into short display texts: large counts are cut to a few digits plus a unit word,
 * and small numbers become Chinese numerals. The functions share no state.
 */
#include "core/UIUtil.h"

#include "engine/Log.h"

#include <array>

namespace core {

std::string UIUtil::ShowBigCount(int64_t n) {
  const bool negative = n < 0;
  // The magnitude as unsigned, so the smallest int64 has one too.
  const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const std::string prefix = negative ? "-" : "";
  if (magnitude <= 99999) return prefix + std::to_string(magnitude);
  if (magnitude >= 10000000000000000ull) return prefix + "尘";

  size_t k;
  const char* unit;
  if (magnitude <= 99999999ull) {
    k = 4;
    unit = "万";
  } else if (magnitude <= 999999999999ull) {
    k = 8;
    unit = "亿";
  } else {
    k = 12;
    unit = "兆";
  }
  std::string digits = std::to_string(magnitude);
  // 123456 has k = 4, so it becomes "12.3456", is cut to "12.34" and returns "12.34万". 12345678
  // becomes "1234.5678", is cut to "1234." and then loses its bare point.
  digits.insert(digits.size() - k, ".");
  digits.resize(5);
  while (!digits.empty() && digits.back() == '.') digits.pop_back();
  return prefix + digits + unit;
}

std::string UIUtil::ChangeArabicToChinese(int n) {
  static constexpr std::array<const char*, 10> kDigits = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (n >= 1 && n <= 9) return kDigits[static_cast<size_t>(n)];
  if (n == 10) return "十";
  if (n >= 11 && n <= 19) return std::string("十") + kDigits[static_cast<size_t>(n - 10)];
  if (n == 20) return "二十";
  std::string error = "该数字无法转汉字" + std::to_string(n);
  engine::log::Error("{}", error);
  return error;
}

}  // namespace core
