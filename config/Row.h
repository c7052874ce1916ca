#pragma once
// Row classes are generated from one field list per class. A row header writes
//
//   #define CFG_FIELDS_ItemSetting(F)   (each line ends in a backslash)
//     F(Int, Id, "id")
//     F(Text, Name, "name")
//     F(Enum(::cfg::ItemType), Type, "type")
//     ...
//   CFG_ROW(ItemSetting, "item.ItemSetting")
//
// and gets the row class: one public field per entry in declared order, the field table
// kFields (name, JSON key, kind, mark), the type id, the JSON reader, ToString and VisitFields.
// The reader and ToString bodies are instantiated once, in Rows.cpp (CFG_ROW_IMPL).
//
// The type of an entry is one of
//   Int, Long, Float, Bool, String  plain cells
//   Enum(E)                         a 32-bit enumeration, read like an Int
//   Text                            a String shown to the player as it stands: the content
//                                   validator asks for its English row in TbLanguage
//   Ref(Tb)                         an Int that names a row of the table Tb
//   OptRef(Tb)                      the same, where 0 names no row
// Cells that pack several texts or ids into one string stay String; their readers and rules
// know their shape.
#include <cstdint>
#include <string>

#include "config/FieldInfo.h"

namespace cfg {

class RowReader;

// Base of every row class.
class BeanBase {
 public:
  virtual ~BeanBase() = default;
  virtual std::string ToString() const = 0;
  virtual std::int32_t GetTypeId() const = 0;
};

}  // namespace cfg

// The C++ type and the mark of each entry type (the first token of T picks the macro).
#define CFG_FIELD_TYPE(T) CFG_FIELD_TYPE_##T
#define CFG_FIELD_TYPE_Int ::cfg::Int
#define CFG_FIELD_TYPE_Long ::cfg::Long
#define CFG_FIELD_TYPE_Float ::cfg::Float
#define CFG_FIELD_TYPE_Bool ::cfg::Bool
#define CFG_FIELD_TYPE_String ::cfg::String
#define CFG_FIELD_TYPE_Enum(E) E
#define CFG_FIELD_TYPE_Text ::cfg::String
#define CFG_FIELD_TYPE_Ref(TB) ::cfg::Int
#define CFG_FIELD_TYPE_OptRef(TB) ::cfg::Int
#define CFG_FIELD_MARK(T) CFG_FIELD_MARK_##T
#define CFG_FIELD_MARK_Int ::cfg::FieldUse::Plain, nullptr, false
#define CFG_FIELD_MARK_Long ::cfg::FieldUse::Plain, nullptr, false
#define CFG_FIELD_MARK_Float ::cfg::FieldUse::Plain, nullptr, false
#define CFG_FIELD_MARK_Bool ::cfg::FieldUse::Plain, nullptr, false
#define CFG_FIELD_MARK_String ::cfg::FieldUse::Plain, nullptr, false
#define CFG_FIELD_MARK_Enum(E) ::cfg::FieldUse::Plain, nullptr, false
#define CFG_FIELD_MARK_Text ::cfg::FieldUse::ShownText, nullptr, false
#define CFG_FIELD_MARK_Ref(TB) ::cfg::FieldUse::Reference, #TB, false
#define CFG_FIELD_MARK_OptRef(TB) ::cfg::FieldUse::Reference, #TB, true
#define CFG_FIELD_KIND(T) ::cfg::KindOf<CFG_FIELD_TYPE(T)>()
#define CFG_FIELD_INFO(T, N, K) \
  ::cfg::FieldInfo { #N, K, CFG_FIELD_KIND(T), CFG_FIELD_MARK(T) }

#define CFG_ROW_MEMBER(T, N, K) CFG_FIELD_TYPE(T) N{};
#define CFG_ROW_INFO(T, N, K) CFG_FIELD_INFO(T, N, K),
#define CFG_ROW_VISIT(T, N, K) visit(CFG_FIELD_INFO(T, N, K), N);
#define CFG_ROW_READ(T, N, K) reader.ReadInto(N, K);
#define CFG_ROW_TEXT(T, N, K) ::cfg::AppendFieldText(text, #N, N);

#define CFG_ROW(Class, FullName)                                                         \
  class Class final : public ::cfg::BeanBase {                                           \
   public:                                                                               \
    CFG_FIELDS_##Class(CFG_ROW_MEMBER) /* Name below the namespace cfg, and its hash. */ \
        static constexpr const char* kClassName = FullName;                              \
    static constexpr std::int32_t kTypeId = ::cfg::TypeIdOf(FullName);                   \
    static constexpr ::cfg::FieldInfo kFields[] = {CFG_FIELDS_##Class(CFG_ROW_INFO)};    \
    /* Reads one row from a JSON object; throws RowError on a missing or      */         \
    /* wrongly typed member. Members no field names are ignored.              */         \
    explicit Class(::cfg::RowReader& reader);                                            \
    std::int32_t GetTypeId() const override { return kTypeId; }                          \
    /* "{ Id:1,Name:x,...,}" for diagnostics. */                                         \
    std::string ToString() const override;                                               \
    /* Calls visit(FieldInfo, value) for each field in declared order. */                \
    template <class V>                                                                   \
    void VisitFields(V&& visit) const {                                                  \
      CFG_FIELDS_##Class(CFG_ROW_VISIT)                                                  \
    }                                                                                    \
  };

#define CFG_ROW_IMPL(Qualified, Class)                                            \
  Qualified::Class(::cfg::RowReader& reader) { CFG_FIELDS_##Class(CFG_ROW_READ) } \
  auto Qualified::ToString() const->std::string {                                 \
    std::string text = "{ ";                                                      \
    CFG_FIELDS_##Class(CFG_ROW_TEXT) text += "}";                                 \
    return text;                                                                  \
  }
