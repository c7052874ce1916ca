#include "state/save/SaveCodec.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "state/save/RecordTraits.h"

namespace state {
namespace {

using namespace detail;

// Counts how often each record is reached, walking each record's fields once.
class RefCounter {
 public:
  std::unordered_map<const void*, int> counts;

  template <class T>
  void operator()(const char*, const T& v) {
    Walk(v);
  }

  template <class T>
  void Walk(const T& v) {
    if constexpr (IsPtr<T>::value) {
      if (!v) return;
      if (++counts[v.get()] == 1) std::decay_t<decltype(*v)>::VisitFields(*v, *this);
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

template <class W>
class JsonWriter {
 public:
  JsonWriter(W& w, const std::unordered_map<const void*, int>& counts) : w_(w), counts_(counts) {}

  template <class T>
  void operator()(const char* name, const T& v) {
    w_.Key(name);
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
    } else if constexpr (std::is_same_v<T, int32_t>) {
      w_.Int(v);
    } else if constexpr (std::is_same_v<T, int64_t>) {
      w_.Int64(v);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
      w_.Uint64(v);
    } else if constexpr (std::is_enum_v<T>) {
      static_assert(sizeof(T) == sizeof(int32_t));
      w_.Int(static_cast<int32_t>(v));
    } else if constexpr (std::is_same_v<T, Text>) {
      if (v)
        w_.String(v->data(), static_cast<rapidjson::SizeType>(v->size()));
      else
        w_.Null();
    } else if constexpr (IsLink<T>::value) {
      if (v.present)
        w_.Int(v.id);
      else
        w_.Null();
    } else if constexpr (IsPtr<T>::value) {
      if (!v) return void(w_.Null());
      const void* key = v.get();
      auto seen = ids_.find(key);
      w_.StartObject();
      if (seen != ids_.end()) {
        w_.Key("$ref");
        w_.Int(seen->second);
      } else {
        auto c = counts_.find(key);
        if (c != counts_.end() && c->second > 1) {
          int id = ++lastId_;
          ids_.emplace(key, id);
          w_.Key("$id");
          w_.Int(id);
        } else {
          ids_.emplace(key, 0);  // reached once: never referred to again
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
  W& w_;
  const std::unordered_map<const void*, int>& counts_;
  std::unordered_map<const void*, int> ids_;
  int lastId_ = 0;
};

class JsonReader {
 public:
  template <class T>
  void operator()(const char* name, T& field) {
    const rapidjson::Value* member = FindMember(name);
    if (!member) return;  // missing: keep the initial value
    path_.push_back({name, -1});
    Read(*member, field);
    path_.pop_back();
  }

  template <class R>
  void ReadRecordFields(const rapidjson::Value& obj, R& rec) {
    auto savedObj = obj_;
    auto savedCursor = cursor_;
    obj_ = &obj;
    cursor_ = obj.MemberBegin();
    R::VisitFields(rec, *this);
    obj_ = savedObj;
    cursor_ = savedCursor;
  }

  template <class T>
  void Read(const rapidjson::Value& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.IsBool()) Fail("expected true or false");
      out = v.GetBool();
    } else if constexpr (std::is_same_v<T, float>) {
      if (v.IsString()) {
        std::string_view t(v.GetString(), v.GetStringLength());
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
      if (!v.IsNumber()) Fail("expected a number");
      double d = v.GetDouble();
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) Fail("number out of float range");
      out = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_enum_v<T>) {
      if (!v.IsInt()) Fail("expected a 32-bit integer");
      out = static_cast<T>(v.GetInt());
    } else if constexpr (std::is_same_v<T, int64_t>) {
      if (!v.IsInt64()) Fail("expected a 64-bit integer");
      out = v.GetInt64();
    } else if constexpr (std::is_same_v<T, uint64_t>) {
      if (!v.IsUint64()) Fail("expected an unsigned 64-bit integer");
      out = v.GetUint64();
    } else if constexpr (std::is_same_v<T, Text>) {
      if (v.IsNull())
        out.reset();
      else if (v.IsString())
        out.emplace(v.GetString(), v.GetStringLength());
      else
        Fail("expected a text or null");
    } else if constexpr (IsLink<T>::value) {
      if (v.IsNull())
        out.Reset();
      else if (v.IsInt())
        out.SetId(v.GetInt());
      else
        Fail("expected a row id or null");
    } else if constexpr (IsPtr<T>::value) {
      using R = typename T::element_type;
      if (v.IsNull()) return void(out.reset());
      if (!v.IsObject()) Fail("expected a record or null");
      auto ref = v.FindMember("$ref");
      if (ref != v.MemberEnd()) {
        if (!ref->value.IsInt()) Fail("bad $ref");
        auto it = records_.find(ref->value.GetInt());
        if (it == records_.end()) Fail("$ref " + std::to_string(ref->value.GetInt()) + " names no earlier record");
        if (*it->second.type != typeid(R))
          Fail("$ref " + std::to_string(ref->value.GetInt()) + " names a record of another kind");
        out = std::static_pointer_cast<R>(it->second.record);
        return;
      }
      out = Make<R>();
      auto id = v.FindMember("$id");
      if (id != v.MemberEnd()) {
        if (!id->value.IsInt() || id->value.GetInt() <= 0) Fail("bad $id");
        if (!records_.emplace(id->value.GetInt(), Entry{out, &typeid(R)}).second)
          Fail("$id " + std::to_string(id->value.GetInt()) + " used twice");
      }
      ReadRecordFields(v, *out);
    } else if constexpr (IsList<T>::value) {
      if (!v.IsArray()) Fail("expected a list");
      out.clear();
      out.reserve(v.Size());
      int i = 0;
      for (const auto& e : v.GetArray()) {
        path_.push_back({nullptr, i++});
        typename T::value_type item{};
        Read(e, item);
        out.push_back(std::move(item));
        path_.pop_back();
      }
    } else if constexpr (IsMap<T>::value) {
      if (!v.IsArray()) Fail("expected a map (a list of [key, value] pairs)");
      out.clear();
      int i = 0;
      for (const auto& e : v.GetArray()) {
        path_.push_back({nullptr, i++});
        if (!e.IsArray() || e.Size() != 2) Fail("expected a [key, value] pair");
        std::decay_t<decltype(out.begin()->first)> key{};
        std::decay_t<decltype(out.begin()->second)> value{};
        Read(e[0], key);
        Read(e[1], value);
        if (!out.emplace(std::move(key), std::move(value)).second) Fail("key appears twice");
        path_.pop_back();
      }
    } else {
      static_assert(sizeof(T) == 0, "field type the reader does not know");
    }
  }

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

  struct PathPart {
    const char* name;
    int index;
  };
  std::vector<PathPart> path_;

 private:
  // Members come in field order, so the next member is tried first.
  const rapidjson::Value* FindMember(const char* name) {
    if (cursor_ != obj_->MemberEnd() && std::strcmp(cursor_->name.GetString(), name) == 0) {
      const rapidjson::Value* found = &cursor_->value;
      ++cursor_;
      return found;
    }
    auto it = obj_->FindMember(name);
    if (it == obj_->MemberEnd()) return nullptr;
    cursor_ = it + 1;
    return &it->value;
  }

  struct Entry {
    std::shared_ptr<void> record;
    const std::type_info* type;
  };
  std::unordered_map<int, Entry> records_;
  const rapidjson::Value* obj_ = nullptr;
  rapidjson::Value::ConstMemberIterator cursor_{};
};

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

template <class W>
void WriteDocument(W& w, const GameInfo& info, const std::unordered_map<const void*, int>& counts) {
  JsonWriter<W> jw(w, counts);
  w.StartObject();
  w.Key("format");
  w.Int(kSavePayloadFormat);
  w.Key("GameInfo");
  w.StartObject();
  GameInfo::VisitFields(info, jw);
  w.EndObject();
  w.EndObject();
}

}  // namespace

std::string WriteGameInfoJson(const GameInfo& info, bool pretty) {
  RefCounter counter;
  GameInfo::VisitFields(info, counter);
  rapidjson::StringBuffer buf;
  if (pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 2);
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    WriteDocument(w, info, counter.counts);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    WriteDocument(w, info, counter.counts);
  }
  return std::string(buf.GetString(), buf.GetSize());
}

Ptr<GameInfo> ReadGameInfoJson(std::string_view json) {
  rapidjson::Document doc;
  constexpr unsigned kFlags = rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag |
                              rapidjson::kParseIterativeFlag;  // deep nesting cannot exhaust the stack
  doc.Parse<kFlags>(json.data(), json.size());
  if (doc.HasParseError())
    throw SaveFormatError("not valid JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                          rapidjson::GetParseError_En(doc.GetParseError()));
  if (!doc.IsObject()) throw SaveFormatError("the save is not a JSON object");
  auto format = doc.FindMember("format");
  if (format == doc.MemberEnd() || !format->value.IsInt()) throw SaveFormatError("the save has no format number");
  if (format->value.GetInt() != kSavePayloadFormat)
    throw SaveFormatError("unknown save format " + std::to_string(format->value.GetInt()));
  auto root = doc.FindMember("GameInfo");
  if (root == doc.MemberEnd() || !root->value.IsObject()) throw SaveFormatError("the save holds no GameInfo record");
  JsonReader reader;
  auto info = Make<GameInfo>();
  reader.path_.push_back({"GameInfo", -1});
  reader.ReadRecordFields(root->value, *info);
  return info;
}

RelinkReport RelinkRows(GameInfo& info, const RowLookup& lookup) {
  Relinker r(lookup);
  GameInfo::VisitFields(info, r);
  return r.report;
}

}  // namespace state
