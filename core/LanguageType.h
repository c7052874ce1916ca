#pragma once
// The languages of the game's texts. The account record keeps the chosen one (None until chosen).
#include <cstdint>

namespace core {

enum class LanguageType : int32_t {
  None = 0,
  Chinese = 1,
  English = 2,
};

}  // namespace core
