#pragma once
// Shared helpers of every subsystem: the CfgString splitters, tolerant text-to-number conversions,
// weighted draws, list helpers, the DES text helpers and small path helpers.
//
// CfgString, the text cell format of the data tables: '|' between the values of an entry, '$'
// between entries, ',' between lists of entries. Splitters cut at every separator and keep empty
// parts; an empty text is one empty part. Parts are not trimmed; the conversions accept white space
// around a number. A part that is not a number reads as 0.
#include "core/RandomManager.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

class CommonUtil {
 public:
  CommonUtil() = delete;

  // ---- splitters
  // Cuts at every `sep`, keeping empty parts ("" gives one empty part).
  static std::vector<std::string_view> Split(std::string_view text, char sep);

  static std::vector<int32_t> SplitCfgOneDepth(std::string_view text);
  static std::vector<int64_t> SplitCfgOneDepthLong(std::string_view text);
  static std::vector<float> SplitCfgOneDepthFloat(std::string_view text);
  static std::vector<std::string> SplitCfgStringOneDepth(std::string_view text);
  static std::vector<std::vector<int32_t>> SplitCfg(std::string_view text);
  static std::vector<std::vector<int64_t>> SplitCfg2DepthLong(std::string_view text);
  // An empty or white-space-only text gives an empty list.
  static std::vector<std::vector<float>> Split2CfgFloat(std::string_view text);
  static std::vector<std::vector<std::vector<int32_t>>> SplitThreeCfg(std::string_view text);

  // ---- conversions; they never fail
  // Decimal integer with optional white space around it and an optional sign; 0 for anything else,
  // including a decimal point or a value outside the type's range. No log.
  static int32_t ToInt32(std::string_view text);
  static int64_t ToInt64(std::string_view text);
  static uint64_t ToUInt64(std::string_view text);
  static uint8_t ToByte(std::string_view text);
  // Decimal floating-point number (sign, digits, '.', exponent, white space around it). Empty gives 0
  // silently; a text that does not read (or overflows) gives 0 and an error log line.
  static float ToFloat(std::string_view text);
  static double ToDouble(std::string_view text);
  // Rounded half to even; 0 when not finite or outside the 32-bit range.
  static int32_t ToInt32(double value);

  // ---- random helpers (every draw goes through RandomManager)
  // Entry i wins for r in [1 + sum of earlier weights, sum through i], r uniform in [1, total].
  // A zero (or negative) weight never wins; an empty list or all zeros gives 0. A non-zero
  // `startValue` makes the draw repeatable.
  static int GetIndexByWeight(const std::vector<int32_t>& weights, int startValue = 0);
  static int GetIndexByWeight(const std::vector<std::string>& weights);
  // Rounds x up with probability equal to its fraction (resolution 1/100000); a negative x gives
  // its truncation.
  static int GetQiWangInt(float x);

  // Fisher-Yates in place: for k = count-1 .. 0, swap k with a draw j in [0, k].
  template <typename T>
  static std::vector<T>& Shuffle(std::vector<T>& list);

  // Bubble passes that swap a pair only when the first's CompareTo the second answers exactly 1, so
  // equal elements keep their order. Elements are objects (a.CompareTo(b)) or pointers
  // (a->CompareTo(b)).
  template <typename T>
  static std::vector<T>& SelectSort(std::vector<T>& list);

  template <typename T>
  static std::vector<T> ToList(std::span<const T> array) {
    return std::vector<T>(array.begin(), array.end());
  }

  // List of n values summing to num: each num / n, the first num % n of them one more.
  // Empty when n < 1.
  static std::vector<int64_t> SplitNum(int64_t num, int n);

  // ---- DES text helpers (initialisation vector: CryptoSettings::Current().dataIv)
  // The deciphered text, or `text` unchanged when anything fails. `key` must be 8 bytes.
  static std::string DecryptDES(std::string_view text, std::string_view key);
  // The enciphered text, or `text` unchanged when anything fails. The key is the first 8
  // characters of `key`, which must come to 8 bytes.
  static std::string EncryptDES(std::string_view text, std::string_view key);

  // ---- paths
  // Folder part before the last '/' or '\' and the name after it; without either, an empty folder
  // part and the whole path.
  static std::pair<std::string, std::string> SplitPathName(std::string_view path);
  // Deletes the folder with everything in it, when it exists. Refuses an empty path and a file
  // system root. True when the folder is gone afterwards.
  static bool DeleteAllFile(const std::string& folder);
};

namespace detail {
template <typename T>
int compareForSort(const T& a, const T& b) {
  if constexpr (requires { a.CompareTo(b); })
    return static_cast<int>(a.CompareTo(b));
  else if constexpr (requires { a->CompareTo(b); })
    return static_cast<int>(a->CompareTo(b));
  else
    return static_cast<int>(a->CompareTo(*b));
}
}  // namespace detail

template <typename T>
std::vector<T>& CommonUtil::Shuffle(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    int k = count - 1 - i;
    int j = RandomManager::Next(0, k + 1);
    if (j != k) std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(k)]);
  }
  return list;
}

template <typename T>
std::vector<T>& CommonUtil::SelectSort(std::vector<T>& list) {
  const size_t count = list.size();
  if (count < 2) return list;
  for (size_t i = 0; i + 1 < count; ++i)
    for (size_t j = 0; j + 1 < count - i; ++j)
      if (detail::compareForSort(list[j], list[j + 1]) == 1) std::swap(list[j], list[j + 1]);
  return list;
}

}  // namespace core
