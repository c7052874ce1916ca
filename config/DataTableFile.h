#pragma once
// One table file: Base64 text of DES ciphertext of a JSON array of rows, or the JSON text
// itself.
#include <string>
#include <string_view>

#include "config/LoadStats.h"
#include "config/TableCipher.h"

namespace cfg {

// The JSON text of a table file. Text that is not Base64 is taken as plain JSON (then `plain`,
// when given, is set). Throws TableLoadError naming `file` when the file is empty (or only white
// space) or when its Base64 text does not decipher.
std::string DecodeTableText(const std::string& file, std::string text, const TableCipher& cipher,
                            LoadStats* stats = nullptr, bool* plain = nullptr);

// Why a text is not Base64 (the first symbol that is none, padding inside, a length that is no
// multiple of four); empty when it looks like Base64.
std::string Base64Problem(std::string_view text);

}  // namespace cfg
