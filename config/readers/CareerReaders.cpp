/*
 * Turns table rows of careers and their letters into typed values: poem lines, letter awards and
 * the letters of one result. The award and letter readers do their work in a lambda run by
 * Strictly and report a bad cell by throwing CellReadError with the column, the cell text and the
 * reason.
 */
#include "config/readers/CareerReaders.h"

#include "config/readers/CellParse.h"

#include <algorithm>

#include "config/ids/ChildIds.h"

namespace cfg::readers {

std::vector<std::string> ReadPoem(const ResultSetting& row) { return TextBar(row.Poem); }

// "20005|2$300" gives {20005, 2} and {10001, 300}: a lone number is money. Entries keep cell
// order, and a repeated id stays as separate entries.
CellRead<std::vector<IdAmount>> ReadLetterAward(const SonMailSetting& row) {
  return Strictly([&]() -> std::vector<IdAmount> {
    // A blank cell still yields one entry, zero money, so the list is not empty.
    if (IsBlank(row.Item)) return {{ids::kMoneyEntryId, 0}};
    std::vector<IdAmount> award;
    for (std::string_view entry : SplitCell(row.Item, '$')) {
      std::vector<std::string_view> values = SplitCell(entry, '|');
      if (values.size() == 1) {
        award.push_back({ids::kMoneyEntryId, PartInt(values[0], "item", row.Item)});
      } else if (values.size() == 2) {
        award.push_back({PartInt(values[0], "item", row.Item), PartInt(values[1], "item", row.Item)});
      } else {
        throw CellReadError("item", row.Item,
                            "entry \"" + std::string(entry) + "\" needs itemId|count or an amount of money");
      }
    }
    for (const IdAmount& entry : award) {
      if (entry.amount < 0) throw CellReadError("item", row.Item, "a count below 0");
    }
    return award;
  });
}

CellRead<CareerLetters> ReadCareerLetters(const TbSonMail& table, std::int32_t resultId) {
  return Strictly([&]() -> CareerLetters {
    CareerLetters letters;
    for (const SonMailSetting* row : table.DataList()) {
      // Skipped before any check, so a bad order under another result does not fail this one.
      if (row->ResultId != resultId) continue;
      const std::string order = std::to_string(row->Order);
      if (row->Order < -1)
        throw CellReadError("order", order, "letter " + std::to_string(row->Id) + ": an order below -1");
      if (row->Order == -1) {
        if (letters.repeating != nullptr) {
          throw CellReadError(
              "order", order,
              "letters " + std::to_string(letters.repeating->Id) + " and " + std::to_string(row->Id) + " both repeat");
        }
        // Order -1 marks the repeating letter, kept out of the sorted list. Row pointers are
        // stored, not copies, so the table must outlive the result.
        letters.repeating = row;
        continue;
      }
      for (const SonMailSetting* other : letters.ordered) {
        if (other->Order == row->Order) {
          throw CellReadError(
              "order", order,
              "letters " + std::to_string(other->Id) + " and " + std::to_string(row->Id) + " have the same order");
        }
      }
      letters.ordered.push_back(row);
    }
    // Orders are unique by now, so the result does not depend on table order; gaps are allowed, as
    // in 0, 3.
    std::sort(letters.ordered.begin(), letters.ordered.end(),
              [](const SonMailSetting* a, const SonMailSetting* b) { return a->Order < b->Order; });
    return letters;
  });
}

}  // namespace cfg::readers
