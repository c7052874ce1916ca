// The save's writer: shared records written once ($id) and referenced after ($ref); the long
// lists of a large account are written in parts side by side.
#include "state/save/SaveCodec.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/InstanceRegistry.h"
#include "engine/ParallelFor.h"
#include "state/save/JsonTextWriter.h"
#include "state/save/RecordCounts.h"
#include "state/save/RecordTraits.h"

namespace state {
namespace {

using namespace detail;

class JsonWriter;

// A long list of records in the account, written in parts beside the rest of the text: each part
// is some of its elements, and the rest of the text keeps a hole where the elements go.
struct SplitList {
  static constexpr std::size_t kAt = 64;       // elements from which a list is split
  static constexpr std::size_t kMinPart = 16;  // elements a part at least
  static constexpr std::size_t kPartsAtMost = 8;

  const void* list = nullptr;
  std::size_t size = 0;
  std::size_t part = 0;  // elements a part; the last may have fewer
  // The first-reach number at each part's start, then the one after the list.
  std::vector<int> seq;
  // Writes elements [from, to) of the list.
  void (*write)(JsonWriter& w, const void* list, std::size_t from, std::size_t to) = nullptr;

  std::size_t Parts() const { return seq.size() - 1; }
};

// Counts how often each record is reached and numbers the records in the order they are first
// reached, walking each record's fields once; with `splits`, notes the long lists to write in
// parts (not those inside another one).
class RefCounter {
 public:
  RefCounter(RecordCounts& counts, std::vector<const void*>& order, std::vector<SplitList>* splits)
      : counts_(counts), order_(order), splits_(splits) {}

  template <class T>
  void operator()(const char*, const T& v) {
    Walk(v);
  }

  template <class T>
  void Walk(const T& v) {
    if constexpr (IsPtr<T>::value) {
      if (!v) return;
      // A record held by this pointer alone is reached here only: it needs no count.
      if (v.use_count() == 1) return std::decay_t<decltype(*v)>::VisitFields(*v, *this);
      RecordCounts::Entry& e = counts_.At(v.get());
      if (++e.count == 1) {
        e.seq = static_cast<int>(order_.size());
        order_.push_back(v.get());
        std::decay_t<decltype(*v)>::VisitFields(*v, *this);
      }
    } else if constexpr (IsList<T>::value) {
      if constexpr (IsPtr<typename T::value_type>::value)
        if (splits_ && !inSplit_ && v.size() >= SplitList::kAt) return WalkSplit(v);
      for (const auto& e : v) Walk(e);
    } else if constexpr (IsMap<T>::value) {
      for (const auto& [k, val] : v) {
        Walk(k);
        Walk(val);
      }
    }
  }

  // Gives the records reached more than once their "$id"s, in first-reached order.
  void NumberShared() {
    int last = 0;
    for (const void* key : order_) {
      RecordCounts::Entry* e = counts_.Get(key);
      if (e->count > 1) e->id = ++last;
    }
  }

 private:
  template <class T>
  void WalkSplit(const T& list);

  RecordCounts& counts_;
  std::vector<const void*>& order_;
  std::vector<SplitList>* splits_;
  bool inSplit_ = false;
};

// Writes records as JSON. A record first reached here is written whole (with its "$id" when it is
// reached again elsewhere); a record reached before, here or in an earlier part of the text, is
// {"$ref": id}. Records are first reached in the order the counter numbered them, so a writer that
// starts at number `next` tells the two apart by the number alone: parts of the text are written
// side by side from the same counts.
class JsonWriter {
 public:
  JsonWriter(JsonTextWriter& w, const RecordCounts& counts, int next, const std::vector<SplitList>* splits = nullptr,
             std::vector<std::size_t>* holes = nullptr)
      : w_(w), counts_(counts), next_(next), splits_(splits), holes_(holes) {}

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
      w_.StartObject();
      // A record the counter did not count is held by one pointer and reached here only.
      if (const RecordCounts::Entry* entry = counts_.Get(v.get())) {
        if (entry->seq < next_) {
          w_.PlainKey("$ref");
          w_.Int(entry->id);
          return w_.EndObject();
        }
        ++next_;
        if (entry->id > 0) {
          w_.PlainKey("$id");
          w_.Int(entry->id);
        }
      }
      std::decay_t<decltype(*v)>::VisitFields(*v, *this);
      w_.EndObject();
    } else if constexpr (IsList<T>::value) {
      if constexpr (IsPtr<typename T::value_type>::value)
        if (splits_ && v.size() >= SplitList::kAt)
          if (const SplitList* split = FindSplit(&v)) {
            // The elements are written in parts: a hole between the brackets.
            w_.StartArray();
            holes_->push_back(w_.Text().size());
            w_.EndArray();
            next_ = split->seq.back();
            return;
          }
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
  const SplitList* FindSplit(const void* list) const {
    for (const SplitList& s : *splits_)
      if (s.list == list) return &s;
    return nullptr;
  }

  JsonTextWriter& w_;
  const RecordCounts& counts_;
  int next_;
  const std::vector<SplitList>* splits_;
  std::vector<std::size_t>* holes_;
};

template <class T>
void RefCounter::WalkSplit(const T& list) {
  SplitList split;
  split.list = &list;
  split.size = list.size();
  split.part = std::max(SplitList::kMinPart, (list.size() + SplitList::kPartsAtMost - 1) / SplitList::kPartsAtMost);
  split.write = [](JsonWriter& w, const void* erased, std::size_t from, std::size_t to) {
    const T& elements = *static_cast<const T*>(erased);
    for (std::size_t i = from; i < to; ++i) w.Write(elements[i]);
  };
  inSplit_ = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i % split.part == 0) split.seq.push_back(static_cast<int>(order_.size()));
    Walk(list[i]);
  }
  inSplit_ = false;
  split.seq.push_back(static_cast<int>(order_.size()));
  splits_->push_back(std::move(split));
}

void WriteDocument(JsonWriter& jw, JsonTextWriter& w, const GameInfo& info) {
  w.StartObject();
  w.PlainKey("format");
  w.Int(kSavePayloadFormat);
  w.PlainKey("GameInfo");
  w.StartObject();
  GameInfo::VisitFields(info, jw);
  w.EndObject();
  w.EndObject();
}

// The text written in parts side by side: the document with holes, and the long lists' elements
// in parts; then the pieces are put together after the prefix.
void WriteInParts(JsonTextWriter& out, const GameInfo& info, const RecordCounts& counts,
                  const std::vector<SplitList>& splits, int threads, std::size_t expected) {
  struct Task {
    const SplitList* split;  // null: the document with its holes
    std::size_t part;
  };
  std::vector<Task> tasks{{nullptr, 0}};
  for (const SplitList& s : splits)
    for (std::size_t p = 0; p < s.Parts(); ++p) tasks.push_back({&s, p});
  std::vector<std::unique_ptr<JsonTextWriter>> texts(tasks.size());
  std::vector<std::size_t> holes;
  engine::ParallelFor(tasks.size(), threads, [&](std::size_t i) {
    texts[i] = std::make_unique<JsonTextWriter>(false, expected / tasks.size() + 4096);
    const Task& t = tasks[i];
    if (!t.split) {
      JsonWriter jw(*texts[i], counts, 0, &splits, &holes);
      return WriteDocument(jw, *texts[i], info);
    }
    JsonWriter jw(*texts[i], counts, t.split->seq[t.part], nullptr, nullptr);
    const std::size_t from = t.part * t.split->part;
    t.split->write(jw, t.split->list, from, std::min(t.split->size, from + t.split->part));
  });
  if (holes.size() != splits.size()) throw std::logic_error("the save text lost track of its parts");

  const std::string_view document = texts[0]->Text();
  std::size_t at = 0, task = 1;
  for (std::size_t h = 0; h < holes.size(); ++h) {
    out.Raw(document.substr(at, holes[h] - at));
    at = holes[h];
    for (std::size_t p = 0; p < splits[h].Parts(); ++p, ++task) {
      if (p > 0) out.Raw(",");
      out.Raw(texts[task]->Text());
    }
  }
  out.Raw(document.substr(at));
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

std::string WriteGameInfoJson(const GameInfo& info, bool pretty, std::string buffer, std::size_t prefix, int threads) {
  LastSave& last = Last();
  if (pretty) threads = 0;
  if (threads < 0) threads = engine::SpareThreads(3);
  RecordCounts counts(last.records + last.records / 8);
  std::vector<const void*> order;
  order.reserve(last.records);
  std::vector<SplitList> splits;
  RefCounter counter(counts, order, threads > 0 ? &splits : nullptr);
  GameInfo::VisitFields(info, counter);
  counter.NumberShared();
  JsonTextWriter w(pretty, std::move(buffer), prefix, last.bytes + last.bytes / 8);
  if (splits.empty()) {
    JsonWriter jw(w, counts, 0);
    WriteDocument(jw, w, info);
  } else {
    WriteInParts(w, info, counts, splits, threads, last.bytes);
  }
  if (!pretty) last = {w.Text().size(), counts.size()};
  return w.Take();
}

}  // namespace state
