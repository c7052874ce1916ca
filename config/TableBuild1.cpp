// The tables of part 1 of config/TableList.h, built from their JSON roots.
#include "config/TableBuild.h"
#include "config/TableList.h"

namespace cfg {

#define CFG_TABLE_INSTANCE(NS, TB, ROW, FILE, REG) template class Table<::NS::ROW>;
CFG_TABLES_1(CFG_TABLE_INSTANCE)
#undef CFG_TABLE_INSTANCE

}  // namespace cfg
