#pragma once
// Assets by path. Load<T>("icon/item/10001") finds the file through the per-type loader's
// extensions (a path may also carry its extension), reads it from the file source and turns it
// into a T. Loaded assets are shared and cached; instantiating a layout makes copies.
//   - a missing asset gives nullptr (a missing Sprite gives the generated placeholder instead);
//   - a path that leaves the asset root is refused with a warning, like a missing asset;
//   - LoadAll<T>(folder) returns every T below the folder, sorted by path.
// Other code registers loaders for its own asset kinds with RegisterLoader<T>.
#include "engine/AssetPath.h"
#include "engine/FileSource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// One file handed to a loader.
struct AssetFile {
  std::string path;               // resource path without extension
  std::string file;               // path of the file in the source, with extension
  std::string bytes;              // the whole file, or its head for a loader registered with a read limit
  std::uint64_t size = 0;         // the whole file's size
  IFileSource* source = nullptr;  // where it was read, for a loader that needs more than the head
};

class Resources {
 public:
  template <class T>
  using LoadFn = std::function<std::shared_ptr<T>(const AssetFile&)>;
  template <class T>
  using MissingFn = std::function<std::shared_ptr<T>(std::string_view path)>;

  Resources() = default;
  explicit Resources(std::shared_ptr<IFileSource> source) : source_(std::move(source)) {}

  void SetSource(std::shared_ptr<IFileSource> source) {
    source_ = std::move(source);
    cache_.clear();
  }
  IFileSource* Source() const { return source_.get(); }

  // Extensions with the dot: {".png", ".jpg"}. A second registration for T replaces the first.
  // With a read limit the loader is handed only the first `readLimit` bytes of each file (and
  // the file's size): for assets whose data is read later, when they are used.
  template <class T>
  void RegisterLoader(std::vector<std::string> extensions, LoadFn<T> load, MissingFn<T> missing = {},
                      std::size_t readLimit = 0) {
    Entry e;
    e.extensions = std::move(extensions);
    e.readLimit = readLimit;
    e.load = [load = std::move(load)](const AssetFile& f) -> std::shared_ptr<void> { return load(f); };
    if (missing)
      e.missing = [missing = std::move(missing)](std::string_view p) -> std::shared_ptr<void> { return missing(p); };
    e.typeName = typeid(T).name();
    loaders_[std::type_index(typeid(T))] = std::move(e);
    cache_.clear();
  }
  template <class T>
  bool HasLoader() const {
    return loaders_.count(std::type_index(typeid(T))) != 0;
  }

  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
  }
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : ListPaths(std::type_index(typeid(T)), folder))
      if (auto a = Load<T>(p)) out.push_back(std::move(a));
    return out;
  }
  // True when a file for T exists at the path (placeholders do not count).
  template <class T>
  bool Exists(std::string_view path) {
    return !FindFile(std::type_index(typeid(T)), path).empty();
  }

  // Resource paths (without extension) of every T below the folder, sorted.
  std::vector<std::string> ListPaths(std::type_index type, std::string_view folder);
  void ClearCache() { cache_.clear(); }

 private:
  struct Entry {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const AssetFile&)> load;
    std::function<std::shared_ptr<void>(std::string_view)> missing;
    const char* typeName = "";
    std::size_t readLimit = 0;
  };
  std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
  std::string FindFile(std::type_index type, std::string_view path);
  const Entry* FindEntry(std::type_index type) const;

  std::shared_ptr<IFileSource> source_;
  std::map<std::type_index, Entry> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace engine
