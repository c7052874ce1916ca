#pragma once
// Row classes are generated from one field list per class. A row header writes
//
//   #define CFG_FIELDS_GlobalSetting(F)   (each line ends in a backslash)
//     F(Int, Id, "id")
//     F(String, Name, "name")
//     ...
//   CFG_ROW(GlobalSetting, "GlobalSetting")
//
// and gets the row class: one public field per entry in declared order, the field table
// kFields (name, JSON key, kind), the type id, the JSON reader, ToString and VisitFields.
// The reader and ToString bodies are instantiated once, in Rows.cpp (CFG_ROW_IMPL).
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

#define CFG_ROW_MEMBER(T, N, K) T N{};
#define CFG_ROW_INFO(T, N, K) ::cfg::FieldInfo{#N, K, ::cfg::KindOf<T>()},
#define CFG_ROW_VISIT(T, N, K) visit(::cfg::FieldInfo{#N, K, ::cfg::KindOf<T>()}, N);
#define CFG_ROW_READ(T, N, K) N = reader.template Read<T>(K);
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
