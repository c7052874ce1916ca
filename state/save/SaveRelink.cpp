// Re-links a loaded account's table-row links to the rows of the loaded tables.
#include <unordered_set>

#include "state/save/RecordTraits.h"
#include "state/save/SaveCodec.h"

namespace state {
namespace {

using namespace detail;

class Relinker {
 public:
  explicit Relinker(const RowLookup& lookup) : lookup_(lookup) {}
  RelinkReport report;

  template <class T>
  void operator()(const char*, T& v) {
    Walk(v);
  }

  template <class T>
  void Walk(T& v) {
    if constexpr (IsLink<T>::value) {
      if (!v.present) return;
      if (v.Relink(lookup_))
        ++report.linked;
      else
        report.missing.push_back({T::kKind, v.id});
    } else if constexpr (IsPtr<T>::value) {
      if (v && visited_.insert(v.get()).second) std::decay_t<decltype(*v)>::VisitFields(*v, *this);
    } else if constexpr (IsList<T>::value) {
      if constexpr (!kIsScalar<typename T::value_type>)
        for (auto& e : v) Walk(e);
    } else if constexpr (IsMap<T>::value) {
      for (auto& [k, val] : v) {
        auto key = k;  // keys are const in spirit; records behind them are not
        Walk(key);
        Walk(val);
      }
    }
  }

 private:
  const RowLookup& lookup_;
  std::unordered_set<const void*> visited_;
};

}  // namespace

RelinkReport RelinkRows(GameInfo& info, const RowLookup& lookup) {
  Relinker r(lookup);
  GameInfo::VisitFields(info, r);
  return r.report;
}

}  // namespace state
