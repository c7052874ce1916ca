/*
 * Reads the Param text of global constants as a number, a list or groups. The functions taking
 * Tables first find the row by id and then hand it to the matching row reader, so both forms treat
 * blank and malformed text alike.
 */
#include "config/readers/GlobalParam.h"

#include "config/readers/CfgCells.h"

namespace cfg::readers {

CellRead<std::int32_t> ReadGlobalInt(const GlobalSetting& row) {
  if (IsBlank(row.Param)) return CellRead<std::int32_t>::Ok(0);
  return ReadInt(row.Param);
}

CellRead<float> ReadGlobalNumber(const GlobalSetting& row) {
  if (IsBlank(row.Param)) return CellRead<float>::Ok(0.0f);
  return ReadFloat(row.Param);
}

CellRead<std::vector<std::int32_t>> ReadGlobalList(const GlobalSetting& row) {
  // A blank list still has one element, so a caller cannot take an empty result as the sign of an
  // unfilled Param.
  if (IsBlank(row.Param)) return CellRead<std::vector<std::int32_t>>::Ok({0});
  return ReadIntList(row.Param);
}

CellRead<std::vector<std::vector<std::int32_t>>> ReadGlobalGroups(const GlobalSetting& row) {
  if (IsBlank(row.Param)) return CellRead<std::vector<std::vector<std::int32_t>>>::Ok({{0}});
  return ReadIntGroups(row.Param);
}

namespace {
// The enumerator's number is the table key. A failed lookup throws from here, before there is a
// CellRead to carry the error.
const GlobalSetting& Row(const Tables& tables, GlobalId id) {
  return tables.TbGlobal().Get(static_cast<std::int32_t>(id));
}
}  // namespace

CellRead<std::int32_t> GlobalInt(const Tables& tables, GlobalId id) { return ReadGlobalInt(Row(tables, id)); }
CellRead<float> GlobalNumber(const Tables& tables, GlobalId id) { return ReadGlobalNumber(Row(tables, id)); }
CellRead<std::vector<std::int32_t>> GlobalList(const Tables& tables, GlobalId id) {
  return ReadGlobalList(Row(tables, id));
}
CellRead<std::vector<std::vector<std::int32_t>>> GlobalGroups(const Tables& tables, GlobalId id) {
  return ReadGlobalGroups(Row(tables, id));
}

}  // namespace cfg::readers
