#pragma once
// One table file: Base64 text of DES ciphertext of a JSON array of rows, or the JSON text
// itself.
#include <string>
#include <string_view>

#include "config/LoadStats.h"
#include "config/TableCipher.h"

namespace cfg {

// Bytes kept allocated after a decoded text, so that the JSON parser reads it without a copy.
inline constexpr std::size_t kJsonPadding = 64;

// The JSON text of a table file, written into `json`: one buffer serves every file of a load, so
// its allocation is reused, and kJsonPadding bytes stay allocated after the text. Text that is not
// Base64 is taken as plain JSON (then `plain`, when given, is set). Throws TableLoadError naming
// `file` when the file is empty (or only white space) or when its Base64 text does not decipher.
void DecodeTableText(const std::string& file, std::string_view text, const TableCipher& cipher, std::string& json,
                     LoadStats* stats = nullptr, bool* plain = nullptr);

// Why a text is not Base64 (the first symbol that is none, padding inside, a length that is no
// multiple of four); empty when it looks like Base64.
std::string Base64Problem(std::string_view text);

}  // namespace cfg
