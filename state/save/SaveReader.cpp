// The save's reader: every field checked against its record's field list, $id and $ref resolved.
#include <simdjson.h>

#include <cmath>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "state/save/RecordTraits.h"
#include "state/save/SaveCodec.h"

namespace state {
namespace {

using namespace detail;

using simdjson::dom::element;
using simdjson::dom::element_type;

// Whole numbers as written: an integer literal within [low, high]. Numbers with a fraction or
// an exponent are not integers, even when their value is whole.
bool WholeNumber(element v, int64_t low, int64_t high, int64_t* out) {
  int64_t n = 0;
  // simdjson types an integer above the int64 maximum as UINT64, so it fails here just as 1.0 or
  // 1e3 does. *out is written only on success.
  if (v.type() != element_type::INT64 || v.get(n) != simdjson::SUCCESS || n < low || n > high) return false;
  *out = n;
  return true;
}

bool Int32(element v, int32_t* out) {
  int64_t n = 0;
  if (!WholeNumber(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &n)) return false;
  *out = static_cast<int32_t>(n);
  return true;
}

// A visitor that fills records from parsed JSON. VisitFields calls operator() for each field,
// which finds the member in the current object and hands it to Read; Read picks its branch by the
// field's C++ type and comes back through ReadRecordFields for nested records. records_ and path_
// span the whole document, while cursor_ belongs to the record being read.
class JsonReader {
 public:
  template <class T>
  void operator()(const char* name, T& field) {
    element member;
    if (!FindMember(name, &member)) return;  // missing: keep the initial value
    // The part stays on path_ while the field is read, so a Fail at any depth can name it. No pop
    // is needed on failure, as the exception ends the read.
    path_.push_back({name, -1});
    Read(member, field);
    path_.pop_back();
  }

  template <class R>
  void ReadRecordFields(simdjson::dom::object obj, R& rec) {
    // A nested record takes over cursor_, so the parent's position is put back afterwards and its
    // next field is searched for in the right object.
    Cursor saved = cursor_;
    cursor_ = {obj, obj.begin(), obj.end()};
    R::VisitFields(rec, *this);
    cursor_ = saved;
  }

  template <class T>
  void Read(element v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      if (v.get(out) != simdjson::SUCCESS) Fail("expected true or false");
    } else if constexpr (std::is_same_v<T, float>) {
      std::string_view t;
      if (v.get(t) == simdjson::SUCCESS) {
        if (t == "NaN")
          out = std::numeric_limits<float>::quiet_NaN();
        else if (t == "Infinity")
          out = std::numeric_limits<float>::infinity();
        else if (t == "-Infinity")
          out = -std::numeric_limits<float>::infinity();
        else
          Fail("expected a number");
        return;
      }
      double d = 0;
      // An integer literal is accepted for a float field as well: 3 reads as 3.0.
      if (!v.is_number() || v.get(d) != simdjson::SUCCESS) Fail("expected a number");
      // Numbers up to half a step above the largest float round to it; from there on to infinity.
      static const double kPastFloatRange = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
      // Checked before the cast so that no finite number in the save becomes infinity:
      // 3.4028235e38 gives the largest float, 3.5e38 is refused.
      if (std::fabs(d) >= kPastFloatRange) Fail("number out of float range");
      out = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_enum_v<T>) {
      int32_t n = 0;
      if (!Int32(v, &n)) Fail("expected a 32-bit integer");
      out = static_cast<T>(n);
    } else if constexpr (std::is_same_v<T, int64_t>) {
      if (!WholeNumber(v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), &out))
        Fail("expected a 64-bit integer");
    } else if constexpr (std::is_same_v<T, uint64_t>) {
      int64_t small = 0;
      // simdjson uses UINT64 only above the int64 maximum, so both branches are needed: 5 arrives
      // as INT64 and 9223372036854775808 as UINT64. A negative number fails the lower bound of 0.
      if (v.type() == element_type::UINT64)
        out = v.get_uint64().value_unsafe();
      else if (WholeNumber(v, 0, std::numeric_limits<int64_t>::max(), &small))
        out = static_cast<uint64_t>(small);
      else
        Fail("expected an unsigned 64-bit integer");
    } else if constexpr (std::is_same_v<T, Text>) {
      std::string_view t;
      if (v.is_null())
        out.reset();
      else if (v.get(t) == simdjson::SUCCESS)
        out.emplace(t);
      else
        Fail("expected a text or null");
    } else if constexpr (IsLink<T>::value) {
      // Only the id comes from the save; RelinkRows ties it to a table row afterwards.
      int32_t id = 0;
      if (v.is_null())
        out.Reset();
      else if (Int32(v, &id))
        out.SetId(id);
      else
        Fail("expected a row id or null");
    } else if constexpr (IsPtr<T>::value) {
      using R = typename T::element_type;
      if (v.is_null()) return void(out.reset());
      simdjson::dom::object obj;
      if (v.get(obj) != simdjson::SUCCESS) Fail("expected a record or null");
      element ref;
      // An object with "$ref" is only a pointer to a record read before it, so its other members
      // are ignored.
      if (obj.at_key("$ref").get(ref) == simdjson::SUCCESS) {
        int32_t n = 0;
        if (!Int32(ref, &n)) Fail("bad $ref");
        auto it = records_.find(n);
        if (it == records_.end()) Fail("$ref " + std::to_string(n) + " names no earlier record");
        // The static cast from shared_ptr<void> checks nothing, so the type must be compared
        // first. The match is exact: a base or derived type is refused.
        if (*it->second.type != typeid(R)) Fail("$ref " + std::to_string(n) + " names a record of another kind");
        out = std::static_pointer_cast<R>(it->second.record);
        return;
      }
      out = Make<R>();
      element id;
      if (obj.at_key("$id").get(id) == simdjson::SUCCESS) {
        int32_t n = 0;
        if (!Int32(id, &n) || n <= 0) Fail("bad $id");
        // The record is registered before its fields are read, so a field inside it may refer back
        // to it: a child holding {"$ref": 1} inside the record with "$id": 1 gets that same, still
        // partly filled, record.
        if (!records_.emplace(n, Entry{out, &typeid(R)}).second) Fail("$id " + std::to_string(n) + " used twice");
      }
      ReadRecordFields(obj, *out);
    } else if constexpr (IsList<T>::value) {
      simdjson::dom::array list;
      if (v.get(list) != simdjson::SUCCESS) Fail("expected a list");
      // The saved list replaces what the record's initial value held; it is not appended to it.
      out.clear();
      out.reserve(list.size());
      int i = 0;
      for (element e : list) {
        path_.push_back({nullptr, i++});
        typename T::value_type item{};
        Read(e, item);
        out.push_back(std::move(item));
        path_.pop_back();
      }
    } else if constexpr (IsMap<T>::value) {
      simdjson::dom::array pairs;
      if (v.get(pairs) != simdjson::SUCCESS) Fail("expected a map (a list of [key, value] pairs)");
      out.clear();
      int i = 0;
      for (element e : pairs) {
        path_.push_back({nullptr, i++});
        simdjson::dom::array pair;
        if (e.get(pair) != simdjson::SUCCESS || pair.size() != 2) Fail("expected a [key, value] pair");
        auto half = pair.begin();
        // decay_t strips the const from the map's key type so that Read can write into it.
        std::decay_t<decltype(out.begin()->first)> key{};
        std::decay_t<decltype(out.begin()->second)> value{};
        Read(*half, key);
        ++half;
        Read(*half, value);
        // Pairs are added in the order of the array. A repeated key fails the load, so neither
        // value is silently dropped.
        if (!out.emplace(std::move(key), std::move(value)).second) Fail("key appears twice");
        path_.pop_back();
      }
    } else {
      // The condition depends on T, so it fires only when a field of an unhandled type is
      // compiled; a new field type needs its own branch above.
      static_assert(sizeof(T) == 0, "field type the reader does not know");
    }
  }

  // Names are joined with dots and indexes attach directly: GameInfo, a, 3, b gives
  // "GameInfo.a[3].b". An empty path is reported as "save".
  [[noreturn]] void Fail(const std::string& why) {
    std::string where;
    for (const auto& p : path_) {
      if (p.name) {
        if (!where.empty()) where += '.';
        where += p.name;
      } else {
        where += "[" + std::to_string(p.index) + "]";
      }
    }
    throw SaveFormatError((where.empty() ? std::string("save") : where) + ": " + why);
  }

  // A field has a name and index -1; a list or map entry has a null name and an index from 0. The
  // name is not copied, so it must outlive the read.
  struct PathPart {
    const char* name;
    int index;
  };
  std::vector<PathPart> path_;

 private:
  // The first member called `name`. Members come in field order, so the one after the last
  // found is tried first.
  bool FindMember(const char* name, element* out) {
    // With members a, b, d and fields a, b, c, d, the reads of a and b match at once, c scans the
    // whole object and fails without moving the cursor, and d again matches at once. An "$id" in
    // front costs one scan, after which the cursor is past it.
    const std::string_view key(name);
    auto& c = cursor_;
    if (c.next != c.end && c.next.key() == key) {
      *out = c.next.value();
      ++c.next;
      return true;
    }
    for (auto it = c.object.begin(); it != c.end; ++it) {
      if (it.key() == key) {
        *out = it.value();
        c.next = it;
        ++c.next;
        return true;
      }
    }
    return false;
  }

  // Holds a share of the record with its type erased; the type_info is what lets a later "$ref"
  // cast it back.
  struct Entry {
    std::shared_ptr<void> record;
    const std::type_info* type;
  };
  struct Cursor {
    simdjson::dom::object object;
    simdjson::dom::object::iterator next;
    simdjson::dom::object::iterator end;
  };
  std::unordered_map<int, Entry> records_;
  Cursor cursor_;
};

}  // namespace

// Gives back the account with its links still to be tied to rows by RelinkRows. The elements read
// here point into the parser's document, so the parser must live until the last field is read.
Ptr<GameInfo> ReadGameInfoJson(std::string_view json) {
  // The parser validates UTF-8 and copies the text into a padded buffer of its own.
  simdjson::dom::parser parser;
  element doc;
  if (auto error = parser.parse(json.data(), json.size()).get(doc); error != simdjson::SUCCESS)
    throw SaveFormatError(std::string("not valid JSON: ") + simdjson::error_message(error));
  simdjson::dom::object top;
  if (doc.get(top) != simdjson::SUCCESS) throw SaveFormatError("the save is not a JSON object");
  element format;
  int32_t formatNumber = 0;
  if (top.at_key("format").get(format) != simdjson::SUCCESS || !Int32(format, &formatNumber))
    throw SaveFormatError("the save has no format number");
  // Tested before the records are touched, so a newer save is reported as too new and not as some
  // bad field: format 2 throws SaveTooNewError, format 0 a plain SaveFormatError.
  if (formatNumber > kSavePayloadFormat)
    throw SaveTooNewError("save format " + std::to_string(formatNumber) + " is newer than this build's (" +
                          std::to_string(kSavePayloadFormat) + ")");
  if (formatNumber != kSavePayloadFormat) throw SaveFormatError("unknown save format " + std::to_string(formatNumber));
  simdjson::dom::object root;
  if (top.at_key("GameInfo").get(root) != simdjson::SUCCESS) throw SaveFormatError("the save holds no GameInfo record");
  JsonReader reader;
  auto info = Make<GameInfo>();
  // The root record does not pass through operator(), so its name is put on the path by hand.
  reader.path_.push_back({"GameInfo", -1});
  reader.ReadRecordFields(root, *info);
  return info;
}

}  // namespace state
