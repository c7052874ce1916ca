#pragma once
// Links from saved records to configuration rows. A link is saved as the row's Id and
// re-linked to the current row with that Id after a load (RelinkRows).
#include <cstdint>

namespace state {

// The tables that saved records link into.
enum class RowKind : int32_t {
  Item,
  Upgrade,
  Property,
  NPC,
  Scene,
  Buff,
  Activity,
  CaiPu,
  Study,
  StudyEvents,
  SonMail,
  LimitAD,
  Plant,
  SmallGameLevel,
  Building,
  SonTalent,
  Enemy,
};

// Looks a row up by kind and Id; null when the table has no such row.
class RowLookup {
 public:
  virtual ~RowLookup() = default;
  virtual const void* Find(RowKind kind, int32_t id) const = 0;
};

template <RowKind K>
struct Link {
  static constexpr RowKind kKind = K;

  int32_t id = 0;
  bool present = false;      // false: no row linked (saved as null)
  const void* row = nullptr;  // the current row, set by Relink; null when the id is unknown

  void Set(int32_t rowId, const void* theRow = nullptr) {
    id = rowId;
    present = true;
    row = theRow;
  }
  void Reset() { *this = Link{}; }
  bool HasRow() const { return row != nullptr; }
  // Re-links to the current row; returns false when a present id has no row.
  bool Relink(const RowLookup& lookup) {
    if (!present) {
      row = nullptr;
      return true;
    }
    row = lookup.Find(K, id);
    return row != nullptr;
  }
  bool operator==(const Link& o) const { return present == o.present && (!present || id == o.id); }
};

}  // namespace state
