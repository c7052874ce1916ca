/*
 * Walks two records in step and keeps the path and reason of the first difference. Equal starts
 * the walk, VisitFieldPairs is handed the comparer to call for the fields, and Compare picks a
 * branch by type and recurses into records, lists and maps. These steps share the ok flag, the
 * path so far and the maps of records already met.
 */
#pragma once
// Deep comparison of two record graphs, field by field. Shared records must be shared
// the same way on both sides (a record reached twice in one graph must be one record
// reached twice in the other). Floats compare by their bits.
#include <cstring>
#include <string>
#include <unordered_map>

#include "state/save/RecordTraits.h"

namespace state {

class RecordComparer {
 public:
  // Returns true when equal; otherwise `difference()` names the first differing path.
  template <class R>
  bool Equal(const R& a, const R& b) {
    ok_ = true;
    path_.clear();
    CompareRecord(a, b);
    return ok_;
  }
  const std::string& difference() const { return difference_; }

  template <class T>
  void operator()(const char* name, const T& a, const T& b) {
    // After the first difference, later field calls return here, so the walk unwinds without
    // comparing more.
    if (!ok_) return;
    auto saved = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += name;
    Compare(a, b);
    // Fail has already copied the path, so it can be cut back for the next sibling. A field hp in
    // element 2 of items reads "items[2].hp".
    path_.resize(saved);
  }

 private:
  template <class R>
  void CompareRecord(const R& a, const R& b) {
    R::VisitFieldPairs(a, b, *this);
  }

  void Fail(const std::string& why) {
    if (!ok_) return;
    ok_ = false;
    difference_ = path_ + ": " + why;
  }

  template <class T>
  void Compare(const T& a, const T& b) {
    using namespace detail;
    if constexpr (std::is_same_v<T, float>) {
      // Bits, not values: 0.0 and -0.0 differ, while a NaN equals a NaN with the same bits.
      if (std::memcmp(&a, &b, sizeof a) != 0) Fail(std::to_string(a) + " vs " + std::to_string(b));
    } else if constexpr (std::is_enum_v<T>) {
      if (a != b)
        Fail("enum " + std::to_string(static_cast<long long>(a)) + " vs " + std::to_string(static_cast<long long>(b)));
    } else if constexpr (kIsScalar<T>) {
      if (a != b) Fail(std::to_string(a) + " vs " + std::to_string(b));
    } else if constexpr (std::is_same_v<T, Text>) {
      if (a != b)
        Fail("text " + (a ? "\"" + *a + "\"" : std::string("null")) + " vs " +
             (b ? "\"" + *b + "\"" : std::string("null")));
    } else if constexpr (IsLink<T>::value) {
      if (!(a == b))
        Fail("link " + (a.present ? std::to_string(a.id) : std::string("null")) + " vs " +
             (b.present ? std::to_string(b.id) : std::string("null")));
    } else if constexpr (IsPtr<T>::value) {
      if (!a || !b) {
        if (a || b) Fail(a ? "record vs null" : "null vs record");
        return;
      }
      auto ia = seenA_.find(a.get());
      auto ib = seenB_.find(b.get());
      // If a reaches one record twice where b reaches two, seenA_ still pairs it with the earlier
      // one and the identity test fails; seenB_ catches the reverse. A matching pair is not
      // compared again.
      if (ia != seenA_.end() || ib != seenB_.end()) {
        if (ia == seenA_.end() || ib == seenB_.end() || ia->second != b.get() || ib->second != a.get())
          Fail("shared records differ in identity");
        return;
      }
      // Noted before the fields are compared, so a cycle comes back to the test above and ends
      // instead of recursing forever.
      seenA_.emplace(a.get(), b.get());
      seenB_.emplace(b.get(), a.get());
      CompareRecord(*a, *b);
    } else if constexpr (IsList<T>::value) {
      if (a.size() != b.size())
        return Fail("list size " + std::to_string(a.size()) + " vs " + std::to_string(b.size()));
      for (std::size_t i = 0; i < a.size() && ok_; ++i) {
        auto saved = path_.size();
        path_ += "[" + std::to_string(i) + "]";
        Compare(a[i], b[i]);
        path_.resize(saved);
      }
    } else if constexpr (IsMap<T>::value) {
      if (a.size() != b.size()) return Fail("map size " + std::to_string(a.size()) + " vs " + std::to_string(b.size()));
      // Pairs are matched by position, not looked up by key, and "{0}" in the path is the first
      // pair. The equal sizes let ib advance without an end test of its own.
      auto ib = b.begin();
      std::size_t i = 0;
      for (auto ia = a.begin(); ia != a.end() && ok_; ++ia, ++ib, ++i) {
        auto saved = path_.size();
        path_ += "{" + std::to_string(i) + "}";
        Compare(ia->first, ib->first);
        if (ok_) Compare(ia->second, ib->second);
        path_.resize(saved);
      }
    } else {
      // The condition depends on T, so it stops the build only when a field of an unhandled type
      // is compared.
      static_assert(sizeof(T) == 0, "field type the comparer does not know");
    }
  }

  bool ok_ = true;
  std::string path_;
  std::string difference_;
  std::unordered_map<const void*, const void*> seenA_, seenB_;
};

// Convenience: true when equal; `difference` (optional) receives the first differing path.
template <class R>
bool RecordsEqual(const R& a, const R& b, std::string* difference = nullptr) {
  RecordComparer c;
  bool eq = c.Equal(a, b);
  if (!eq && difference) *difference = c.difference();
  return eq;
}

}  // namespace state
