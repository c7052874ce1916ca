/*
 * Converts between cell text and lists of cost or gain entries. One parser serves both directions
 * of trade, with a flag that relaxes the rules for gains, and it stops at the first bad group, so
 * no partial list is returned. ToCell writes entries back in the form the parser accepts.
 */
#include "config/readers/CostAcquireString.h"

#include "config/readers/CfgCells.h"

namespace cfg::readers {

namespace {

CellRead<CostAcquireString> Read(std::string_view cell, bool gain) {
  if (IsBlank(cell) || ParseInt32(cell) == 0) return CellRead<CostAcquireString>::Ok({});
  auto groups = ReadIntGroups(cell);
  if (!groups) return groups.As<CostAcquireString>();
  CostAcquireString out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < groups->size(); ++i) {
    const std::size_t end = cell.find('$', start);
    // The group's own text is cut out again for the error messages, in step with the parsed
    // groups. In "1|10001|50$2|3|4" the first '$' is at 10, so group 1 is characters 0 to 9 and
    // group 2 starts at 11.
    const std::string_view text = cell.substr(start, end == std::string_view::npos ? cell.size() - start : end - start);
    start = end + 1;
    const std::string where = "group " + std::to_string(i + 1) + " \"" + std::string(text) + "\": ";
    auto fail = [&](const std::string& what) { return CellRead<CostAcquireString>::Fail(where + what); };

    const std::vector<std::int32_t>& v = (*groups)[i];
    if (v[0] != 1 && v[0] != 2) return fail("type " + std::to_string(v[0]) + " is neither 1 (item) nor 2 (property)");
    const bool item = v[0] == 1;
    if (v.size() < 3) return fail(std::string(item ? "an item" : "a property") + " group needs type|id|amount");
    if (!gain && v.size() > 3) return fail("a cost group has three values, type|id|amount");
    if (v.size() > 4) return fail("a gain group has three or four values, type|id|amount or type|id|min|max");
    if (v[1] <= 0) return fail("id " + std::to_string(v[1]) + " is not an id");

    CostAcquireEntry entry;
    entry.type = item ? CostAcquireType::Item : CostAcquireType::Property;
    entry.id = v[1];
    entry.amount = v[2];
    // A fixed amount is stored as both bounds, so "1|10001|50" has amount and maxAmount 50 with
    // random false.
    entry.maxAmount = v.size() == 4 ? v[3] : v[2];
    entry.random = v.size() == 4;
    if (entry.random && entry.maxAmount < entry.amount) {
      return fail("min " + std::to_string(entry.amount) + " is above max " + std::to_string(entry.maxAmount));
    }
    // Testing the lower bound is enough, as a random maximum is already known not to be below it.
    // The gain "2|3|-5" passes, while the same text as a cost fails.
    if ((item || !gain) && entry.amount <= 0) {
      return fail(std::string(gain ? "an item amount" : "a cost amount") + " must be above 0, is " +
                  std::to_string(entry.amount));
    }
    out.entries.push_back(entry);
  }
  return CellRead<CostAcquireString>::Ok(std::move(out));
}

}  // namespace

CellRead<CostAcquireString> ReadCost(std::string_view cell) { return Read(cell, false); }
CellRead<CostAcquireString> ReadAcquire(std::string_view cell) { return Read(cell, true); }

std::string ToCell(const CostAcquireString& value) {
  std::string cell;
  for (const CostAcquireEntry& e : value.entries) {
    // Each entry writes some text, so an empty cell means the first entry and needs no separator.
    // No entries give an empty text, which reads back as no entries.
    if (!cell.empty()) cell += '$';
    cell += std::to_string(static_cast<int>(e.type)) + "|" + std::to_string(e.id) + "|" + std::to_string(e.amount);
    if (e.random) cell += "|" + std::to_string(e.maxAmount);
  }
  return cell;
}

}  // namespace cfg::readers
