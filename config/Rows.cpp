// The bodies of the 41 row classes, generated from their field lists.
#include <fmt/format.h>

#include "config/RowReader.h"
#include "config/Tables.h"

namespace cfg {

const char* KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int: return "int";
    case FieldKind::Long: return "long";
    case FieldKind::Float: return "float";
    case FieldKind::Bool: return "bool";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enum";
  }
  return "?";
}

const char* JsonKindName(simdjson::dom::element_type type) {
  switch (type) {
    case simdjson::dom::element_type::ARRAY: return "an array";
    case simdjson::dom::element_type::OBJECT: return "an object";
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE: return "a number";
    case simdjson::dom::element_type::STRING: return "a string";
    case simdjson::dom::element_type::BOOL: return "a boolean";
    case simdjson::dom::element_type::NULL_VALUE: return "null";
  }
  return "an unknown value";
}

const char* EnumName(ItemType value) {
  switch (value) {
    case ItemType::None: return "None";
    case ItemType::Money: return "Money";
    case ItemType::Rubbish: return "Rubbish";
    case ItemType::Food: return "Food";
    case ItemType::RMB: return "RMB";
    case ItemType::LunHuiBi: return "LunHuiBi";
    case ItemType::Medicine: return "Medicine";
    case ItemType::FanHe: return "FanHe";
    case ItemType::ZhongZi: return "ZhongZi";
    case ItemType::AddPro: return "AddPro";
    case ItemType::Fish: return "Fish";
    case ItemType::BaoXianXiang: return "BaoXianXiang";
    case ItemType::CaiPu: return "CaiPu";
    case ItemType::SmallGameItem: return "SmallGameItem";
    case ItemType::TaskItem: return "TaskItem";
    case ItemType::FeiLiao: return "FeiLiao";
    case ItemType::Weapon: return "Weapon";
    case ItemType::Souvenir: return "Souvenir";
    case ItemType::YuEr: return "YuEr";
    case ItemType::YuGan: return "YuGan";
    case ItemType::MingSheng: return "MingSheng";
  }
  return nullptr;
}

const char* EnumName(Rarity value) {
  switch (value) {
    case Rarity::WHITE: return "WHITE";
    case Rarity::GREEN: return "GREEN";
    case Rarity::BLUE: return "BLUE";
    case Rarity::PURPLE: return "PURPLE";
    case Rarity::GOLD: return "GOLD";
  }
  return nullptr;
}

// Value texts of ToString: integers in decimal, booleans as True/False, floats in their
// shortest round-trip form, enums by member name (the number when there is none).
void AppendValueText(std::string& text, Int value) { text += std::to_string(value); }
void AppendValueText(std::string& text, Long value) { text += std::to_string(value); }
void AppendValueText(std::string& text, Float value) { text += fmt::format("{}", value); }
void AppendValueText(std::string& text, Bool value) { text += value ? "True" : "False"; }
void AppendValueText(std::string& text, const String& value) { text += value; }
template <class E>
requires std::is_enum_v<E>
void AppendValueText(std::string& text, E value) {
  const char* name = EnumName(value);
  text += name != nullptr ? std::string(name) : std::to_string(static_cast<std::int32_t>(value));
}

template <class T>
void AppendFieldText(std::string& text, const char* name, const T& value) {
  text += name;
  text += ':';
  AppendValueText(text, value);
  text += ',';
}

}  // namespace cfg

#define CFG_ROW_BODIES(NS, TB, ROW, FILE, REG) CFG_ROW_IMPL(NS::ROW, ROW)
CFG_TABLES(CFG_ROW_BODIES)
#undef CFG_ROW_BODIES
