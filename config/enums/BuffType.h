#pragma once
// Kind of a buff (field Type of BuffSetting); carried, not read.
#include <cstdint>

namespace cfg {

enum class BuffType : std::int32_t {
  None = 0,
  DianKuang = 1,
  KouGan = 2,
  JiE = 3,
  XuRuo = 4,
};

// Member name, or nullptr for a value without a member.
inline const char* EnumName(BuffType value) {
  switch (value) {
    case BuffType::None: return "None";
    case BuffType::DianKuang: return "DianKuang";
    case BuffType::KouGan: return "KouGan";
    case BuffType::JiE: return "JiE";
    case BuffType::XuRuo: return "XuRuo";
  }
  return nullptr;
}

}  // namespace cfg
