// The cell readers and splitters: one table cell through every reader of a cell's text (the
// strict readers of config/readers, the cost and gain texts, the story scripts, the travel
// matrix) and the game's own splitters and conversions (core::CommonUtil).
//
// Input: the cell. A reader either reads or says why not; what reads must come back from its
// own text (the cost and gain cells), and the lenient splitters never throw.
#include "config/readers/CellParse.h"
#include "config/readers/CfgCells.h"
#include "config/readers/CostAcquireString.h"
#include "config/readers/StoryScript.h"
#include "config/readers/TravelCostMatrix.h"
#include "core/CommonUtil.h"
#include "core/RandomManager.h"
#include "engine/Log.h"
#include "fuzz/FuzzTarget.h"

#include <memory>
#include <string>

namespace {

using namespace cfg::readers;

template <class T>
void Check(const CellRead<T>& read) {
  if (!read.ok() && read.error().empty()) fuzz::Broken("a failed read says nothing");
}

void CostRoundTrip(const CellRead<CostAcquireString>& read, bool cost) {
  Check(read);
  if (!read.ok()) return;
  const CellRead<CostAcquireString> again = cost ? ReadCost(ToCell(*read)) : ReadAcquire(ToCell(*read));
  if (!again.ok() || !(*again == *read)) fuzz::Broken("a cost or gain does not read back from its own text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::log::SetLevel(engine::log::Level::Off);
    return true;
  }();
  (void)quiet;
  const std::string_view cell = fuzz::Text(data, size);

  (void)ParseInt32(cell);
  (void)ParseInt64(cell);
  (void)ParseFloat(cell);
  (void)IsBlank(cell);
  for (char sep : {'|', '$', ','})
    if (SplitCell(cell, sep).empty()) fuzz::Broken("a split gave no part");
  Check(ReadIntList(cell));
  Check(ReadLongList(cell));
  Check(ReadFloatList(cell));
  (void)ReadTextList(cell, false);
  (void)ReadTextList(cell, true);
  Check(ReadIntGroups(cell));
  Check(ReadIntGroupLists(cell));
  Check(ReadIdAmounts(cell));
  Check(ReadIdAmountLists(cell));
  Check(ReadRange(cell));
  Check(ReadIntPair(cell));
  Check(ReadInt(cell));
  Check(ReadLong(cell));
  Check(ReadFloat(cell));
  CostRoundTrip(ReadCost(cell), true);
  CostRoundTrip(ReadAcquire(cell), false);
  Check(ReadStoryScript(cell));
  Check(ReadStoryScriptParts(cell));
  Check(ReadTextLines(cell));
  Check(ReadTextLineParts(cell));
  Check(ReadTravelCostMatrix(cell));
  // The strict splitters inside the typed row readers.
  const std::string field = "fuzz";
  Check(Strictly([&] { return IntBar(cell, field); }));
  Check(Strictly([&] { return FloatBar(cell, field); }));
  Check(Strictly([&] { return Pairs(cell, field, true); }));
  Check(Strictly([&] { return Pairs(cell, field, false); }));
  Check(Strictly([&] { return PairLists(cell, field, true); }));
  Check(Strictly([&] { return IntGroups(cell, field); }));
  (void)TextBar(cell);

  // The game's splitters read what is not a number as 0; they never fail.
  using core::CommonUtil;
  (void)CommonUtil::Split(cell, '|');
  (void)CommonUtil::SplitCfgOneDepth(cell);
  (void)CommonUtil::SplitCfgOneDepthLong(cell);
  (void)CommonUtil::SplitCfgOneDepthFloat(cell);
  (void)CommonUtil::SplitCfgStringOneDepth(cell);
  (void)CommonUtil::SplitCfg(cell);
  (void)CommonUtil::SplitCfg2DepthLong(cell);
  (void)CommonUtil::Split2CfgFloat(cell);
  (void)CommonUtil::SplitThreeCfg(cell);
  (void)CommonUtil::ToInt32(cell);
  (void)CommonUtil::ToInt64(cell);
  (void)CommonUtil::ToUInt64(cell);
  (void)CommonUtil::ToByte(cell);
  (void)CommonUtil::ToFloat(cell);
  const double number = CommonUtil::ToDouble(cell);
  (void)CommonUtil::ToInt32(number);
  const core::ScopedRandomSource random(std::make_shared<core::SequenceRandomSource>(size));
  const std::vector<std::string> weights = CommonUtil::SplitCfgStringOneDepth(cell);
  const int index = CommonUtil::GetIndexByWeight(weights);
  if (index < 0 || (index > 0 && static_cast<size_t>(index) >= weights.size()))
    fuzz::Broken("a weight index out of the list");
  return 0;
}
