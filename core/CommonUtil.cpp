/*
 * Turns table text into numbers and nested lists, draws random indices by weight, and wraps DES
 * text encryption and a guarded folder delete. The nested splitters pass the next shallower
 * splitter as the converter, so a text is cut at ',' first, then '$', then '|', and the number
 * parsers run on the innermost parts. Bad input ends in a fallback value: unreadable numbers
 * become 0 and the DES helpers hand back their input. Random draws come from RandomManager, and
 * nothing here keeps state between calls.
 */
#include "core/CommonUtil.h"

#include "core/ConstantVal.h"
#include "core/Crypto.h"
#include "core/CryptoSettings.h"
#include "core/ResourceManager.h"
#include "core/Rounding.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace core {
namespace {

// White space around numbers: tab, LF, VT, FF, CR and space.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Narrows the view only, so the result still points into the caller's buffer; a text of nothing
// but blanks comes back empty.
std::string_view trimBlank(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [blank][sign]digits[blank], the whole value inside T's range.
template <typename T>
std::optional<T> parseInteger(std::string_view text) {
  std::string_view s = trimBlank(text);
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // A lone "+" or "-" ends here.
  if (s.empty()) return std::nullopt;
  // With one or more digits and nothing else left, from_chars below can fail only by exceeding 64
  // bits.
  for (char c : s)
    if (!isDigit(c)) return std::nullopt;
  // Read the magnitude unsigned, then apply the sign inside T's range ("-0" is fine for unsigned).
  unsigned long long magnitude = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (negative) {
    if constexpr (std::is_signed_v<T>) {
      // The lowest value has a magnitude one above the highest: for int32_t the limit is
      // 2147483648. That magnitude is answered separately below, because it does not fit T before
      // the negation.
      unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<T>::max()) + 1;
      if (magnitude > limit) return std::nullopt;
      if (magnitude == limit) return std::numeric_limits<T>::min();
      return static_cast<T>(-static_cast<T>(magnitude));
    } else {
      if (magnitude != 0) return std::nullopt;
      return T{0};
    }
  }
  if (magnitude > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return std::nullopt;
  return static_cast<T>(magnitude);
}

// [blank][sign](digits[.digits] | .digits)[(e|E)[sign]digits][blank]; no "inf", "nan" or hex.
bool isDecimalFloat(std::string_view s) {
  size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and a bare
  // sign fail.
  size_t digits = 0;
  while (i < n && isDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++expDigits;
    // An exponent mark needs digits after it: "1e" and "1e+" are refused.
    if (expDigits == 0) return false;
  }
  return i == n;
}

// The grammar check runs before from_chars, which by itself would also accept "inf" and "nan" and
// would stop quietly at trailing characters. A text of blanks only is not empty here, so it fails
// the grammar and is logged.
template <typename F>
F parseFloat(std::string_view text, const char* logPrefix) {
  if (text.empty()) return F(0);
  std::string_view s = trimBlank(text);
  if (isDecimalFloat(s)) {
    if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no leading '+'
    F value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // A number too large for F, such as "1e50" for float, fails here and falls through to the log
    // line.
    if (ec == std::errc() && end == s.data() + s.size() && std::isfinite(value)) return value;
  }
  engine::log::Error("{}{}", logPrefix, text);
  return F(0);
}

// Gives one element per part, so the result has one more element than the text has separators and
// is never empty.
template <typename T, typename Convert>
std::vector<T> splitConvert(std::string_view text, char sep, Convert convert) {
  std::vector<T> out;
  for (std::string_view part : CommonUtil::Split(text, sep)) out.push_back(convert(part));
  return out;
}

}  // namespace

// The parts are views into `text`, so the buffer behind it must outlive them.
std::vector<std::string_view> CommonUtil::Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    // May equal text.size() after a trailing separator; substr then gives an empty view, so "a|"
    // yields "a" and "".
    start = at + 1;
  }
}

std::vector<int32_t> CommonUtil::SplitCfgOneDepth(std::string_view text) {
  return splitConvert<int32_t>(text, '|', [](std::string_view p) { return ToInt32(p); });
}

std::vector<int64_t> CommonUtil::SplitCfgOneDepthLong(std::string_view text) {
  return splitConvert<int64_t>(text, '|', [](std::string_view p) { return ToInt64(p); });
}

std::vector<float> CommonUtil::SplitCfgOneDepthFloat(std::string_view text) {
  return splitConvert<float>(text, '|', [](std::string_view p) { return ToFloat(p); });
}

std::vector<std::string> CommonUtil::SplitCfgStringOneDepth(std::string_view text) {
  return splitConvert<std::string>(text, '|', [](std::string_view p) { return std::string(p); });
}

// "1|2$3" gives {{1, 2}, {3}}. An empty text gives {{0}}, since its one empty part is split and
// converted in turn.
std::vector<std::vector<int32_t>> CommonUtil::SplitCfg(std::string_view text) {
  return splitConvert<std::vector<int32_t>>(text, '$', [](std::string_view p) { return SplitCfgOneDepth(p); });
}

std::vector<std::vector<int64_t>> CommonUtil::SplitCfg2DepthLong(std::string_view text) {
  return splitConvert<std::vector<int64_t>>(text, '$', [](std::string_view p) { return SplitCfgOneDepthLong(p); });
}

std::vector<std::vector<float>> CommonUtil::Split2CfgFloat(std::string_view text) {
  // Without this check an empty text would come out as {{0}}, one entry holding one zero.
  if (trimBlank(text).empty()) return {};
  return splitConvert<std::vector<float>>(text, '$', [](std::string_view p) { return SplitCfgOneDepthFloat(p); });
}

// "1|2$3,4" gives {{{1, 2}, {3}}, {{4}}}.
std::vector<std::vector<std::vector<int32_t>>> CommonUtil::SplitThreeCfg(std::string_view text) {
  return splitConvert<std::vector<std::vector<int32_t>>>(text, ',', [](std::string_view p) { return SplitCfg(p); });
}

int32_t CommonUtil::ToInt32(std::string_view text) { return parseInteger<int32_t>(text).value_or(0); }
int64_t CommonUtil::ToInt64(std::string_view text) { return parseInteger<int64_t>(text).value_or(0); }
uint64_t CommonUtil::ToUInt64(std::string_view text) { return parseInteger<uint64_t>(text).value_or(0); }
// The range check belongs to the target type: "255" gives 255, "256" gives 0.
uint8_t CommonUtil::ToByte(std::string_view text) { return parseInteger<uint8_t>(text).value_or(0); }

float CommonUtil::ToFloat(std::string_view text) { return parseFloat<float>(text, "str无法转float---"); }
double CommonUtil::ToDouble(std::string_view text) { return parseFloat<double>(text, "str无法转double---"); }

int32_t CommonUtil::ToInt32(double value) { return Rounding::ToInt32(value); }

// Sums in 64 bits, so adding many large weights cannot overflow before the limit check.
int CommonUtil::GetIndexByWeight(const std::vector<int32_t>& weights, int startValue) {
  int64_t total = 0;
  for (int32_t w : weights) total += w > 0 ? w : 0;
  // The draw's upper bound is total + 1 as an int, so the total has to stay below the largest int.
  if (total >= std::numeric_limits<int32_t>::max()) {
    engine::log::Error("GetIndexByWeight: total weight {} is too large", total);
    return 0;
  }
  const int r = RandomManager::Next(1, static_cast<int>(total) + 1, startValue);
  int64_t low = 1;
  for (size_t i = 0; i < weights.size(); ++i) {
    int64_t w = weights[i] > 0 ? weights[i] : 0;
    // Weights {2, 0, 3} give the ranges 1..2, 3..2 and 3..5. A zero weight has an empty range, so
    // r = 3 picks index 2.
    int64_t high = low + w - 1;
    if (r >= low && r <= high) return static_cast<int>(i);
    low += w;
  }
  // Reached when no range holds r, as with an empty list or all-zero weights.
  return 0;
}

// A weight text that does not parse becomes 0 and so cannot win.
int CommonUtil::GetIndexByWeight(const std::vector<std::string>& weights) {
  std::vector<int32_t> values;
  values.reserve(weights.size());
  for (const auto& w : weights) values.push_back(ToInt32(w));
  return GetIndexByWeight(values, 0);
}

int CommonUtil::GetQiWangInt(float x) {
  const int r = RandomManager::Next(0, 100000);
  const int n = Rounding::TruncToInt32(x);
  // For x = 2.25 the left side is 25000, which beats r = 0..24999, a quarter of the draws, and
  // gives 3. A whole or negative x has no positive fraction, so the comparison fails and n is
  // returned.
  return (x - static_cast<float>(n)) * 100000.0f > static_cast<float>(r) ? n + 1 : n;
}

std::vector<int64_t> CommonUtil::SplitNum(int64_t num, int n) {
  if (n < 1) return {};
  std::vector<int64_t> out(static_cast<size_t>(n), num / n);
  const int64_t extra = num % n;
  // For 10 in 3 parts the base is 3 and extra is 1, giving 4, 3, 3.
  for (int64_t i = 0; i < extra; ++i) out[static_cast<size_t>(i)] += 1;
  return out;
}

std::string CommonUtil::DecryptDES(std::string_view text, std::string_view key) {
  // A local settings object pairs the caller's key with the shared initialisation vector, leaving
  // the current settings untouched.
  CryptoSettings s;
  s.dataPassword = std::string(key);
  s.dataIv = CryptoSettings::Current().dataIv;
  return crypto::DecryptDesBase64(text, s);
}

std::string CommonUtil::EncryptDES(std::string_view text, std::string_view key) {
  // The first 8 characters (code points) of the key.
  size_t end = 0;
  for (int chars = 0; chars < 8; ++chars) {
    if (end >= key.size()) return std::string(text);  // shorter than 8 characters
    unsigned char c = static_cast<unsigned char>(key[end]);
    // Steps over one UTF-8 character by its lead byte. Eight ASCII characters end at byte 8; one
    // three-byte character among them makes the prefix 10 bytes, which the cipher refuses, so the
    // text comes back unchanged.
    end += c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  }
  // A last character cut short steps past the end of the key.
  if (end > key.size()) return std::string(text);
  CryptoSettings s;
  s.dataPassword = std::string(key.substr(0, end));
  s.dataIv = CryptoSettings::Current().dataIv;
  auto out = crypto::EncryptDesBase64(text, s);
  return out ? std::move(*out) : std::string(text);
}

std::pair<std::string, std::string> CommonUtil::SplitPathName(std::string_view path) {
  // Both separators count and the later one wins; a path ending in a separator has an empty name.
  size_t at = path.find_last_of("/\\");
  if (at == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, at)), std::string(path.substr(at + 1))};
}

bool CommonUtil::DeleteAllFile(const std::string& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return false;
  std::error_code ec;
  fs::path p = fs::absolute(folder, ec);
  if (ec) return false;
  // Normalising folds ".." parts first, so "/tmp/.." is recognised as the root too.
  if (p.lexically_normal() == p.root_path()) {
    engine::log::Error("DeleteAllFile refuses to delete a file system root: {}", folder);
    return false;
  }
  // Nothing at the path counts as success; a plain file there is left alone and gives false.
  if (!fs::is_directory(p, ec)) return !fs::exists(p, ec);
  fs::remove_all(p, ec);
  if (ec) engine::log::Error("DeleteAllFile {}: {}", folder, ec.message());
  // The answer comes from looking at the disk again, not from the error code of the removal.
  return !fs::exists(p, ec);
}

}  // namespace core
