// The save's writer: shared records written once ($id) and referenced after ($ref).
#include "state/save/SaveCodec.h"

#include <cmath>

#include "core/InstanceRegistry.h"
#include "state/save/JsonTextWriter.h"
#include "state/save/RecordCounts.h"
#include "state/save/RecordTraits.h"

namespace state {
namespace {

using namespace detail;

// Counts how often each record is reached, walking each record's fields once.
class RefCounter {
 public:
  explicit RefCounter(RecordCounts& counts) : counts(counts) {}
  RecordCounts& counts;

  template <class T>
  void operator()(const char*, const T& v) {
    Walk(v);
  }

  template <class T>
  void Walk(const T& v) {
    if constexpr (IsPtr<T>::value) {
      if (!v) return;
      if (++counts.At(v.get()).count == 1) std::decay_t<decltype(*v)>::VisitFields(*v, *this);
    } else if constexpr (IsList<T>::value) {
      for (const auto& e : v) Walk(e);
    } else if constexpr (IsMap<T>::value) {
      for (const auto& [k, val] : v) {
        Walk(k);
        Walk(val);
      }
    }
  }
};

class JsonWriter {
 public:
  JsonWriter(JsonTextWriter& w, RecordCounts& counts) : w_(w), counts_(counts) {}

  // Field names are the records' member names, written as they are (no escaping); their
  // length is known where they are spelled.
  template <std::size_t N, class T>
  void operator()(const char (&name)[N], const T& v) {
    w_.PlainKey({name, N - 1});
    Write(v);
  }

  template <class T>
  void Write(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      w_.Bool(v);
    } else if constexpr (std::is_same_v<T, float>) {
      // Finite floats print as the shortest text that reads back to the same double,
      // hence the same float. JSON has no NaN or infinities: those are texts.
      if (std::isfinite(v))
        w_.Double(static_cast<double>(v));
      else if (std::isnan(v))
        w_.String("NaN");
      else
        w_.String(v > 0 ? "Infinity" : "-Infinity");
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
      w_.Int(v);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
      w_.Uint(v);
    } else if constexpr (std::is_enum_v<T>) {
      static_assert(sizeof(T) == sizeof(int32_t));
      w_.Int(static_cast<int32_t>(v));
    } else if constexpr (std::is_same_v<T, Text>) {
      if (v)
        w_.String(*v);
      else
        w_.Null();
    } else if constexpr (IsLink<T>::value) {
      if (v.present)
        w_.Int(v.id);
      else
        w_.Null();
    } else if constexpr (IsPtr<T>::value) {
      if (!v) return void(w_.Null());
      RecordCounts::Entry& entry = counts_.At(v.get());
      w_.StartObject();
      if (entry.id >= 0) {
        w_.PlainKey("$ref");
        w_.Int(entry.id);
      } else {
        if (entry.count > 1) {
          entry.id = ++lastId_;
          w_.PlainKey("$id");
          w_.Int(entry.id);
        } else {
          entry.id = 0;  // reached once: never referred to again
        }
        std::decay_t<decltype(*v)>::VisitFields(*v, *this);
      }
      w_.EndObject();
    } else if constexpr (IsList<T>::value) {
      w_.StartArray();
      for (const auto& e : v) Write(e);
      w_.EndArray();
    } else if constexpr (IsMap<T>::value) {
      w_.StartArray();
      for (const auto& [k, val] : v) {
        w_.StartArray();
        Write(k);
        Write(val);
        w_.EndArray();
      }
      w_.EndArray();
    } else {
      static_assert(sizeof(T) == 0, "field type the writer does not know");
    }
  }

 private:
  JsonTextWriter& w_;
  RecordCounts& counts_;
  int lastId_ = 0;
};

void WriteDocument(JsonTextWriter& w, const GameInfo& info, RecordCounts& counts) {
  JsonWriter jw(w, counts);
  w.StartObject();
  w.PlainKey("format");
  w.Int(kSavePayloadFormat);
  w.PlainKey("GameInfo");
  w.StartObject();
  GameInfo::VisitFields(info, jw);
  w.EndObject();
  w.EndObject();
}

// The size of the last save's text and its number of records: the next one is written into
// room of about that size, so a save neither grows its buffer nor rehashes its counts.
struct LastSave {
  std::size_t bytes = 0;
  std::size_t records = 0;
};
LastSave& Last() {
  static LastSave last = [] {
    core::InstanceRegistry::Add("SaveCodec.lastSave", [] { Last() = {}; });
    return LastSave{};
  }();
  return last;
}

}  // namespace

std::string WriteGameInfoJson(const GameInfo& info, bool pretty, std::string buffer, std::size_t prefix) {
  LastSave& last = Last();
  RecordCounts counts(last.records + last.records / 8);
  RefCounter counter(counts);
  GameInfo::VisitFields(info, counter);
  JsonTextWriter w(pretty, std::move(buffer), prefix, last.bytes + last.bytes / 8);
  WriteDocument(w, info, counts);
  if (!pretty) last = {w.Text().size(), counts.size()};
  return w.Take();
}

}  // namespace state
