/*
 * Turns a type and a path into a cached asset through the loader registered for that type. A load
 * normalizes the path, looks in the cache under the path without its extension, and only then asks
 * the file source for a file and runs the loader on its bytes. Listing uses the same extension
 * tables, so the names it returns can be passed straight back to a load.
 */
#include "engine/Resources.h"

#include "engine/ErrorBoundary.h"
#include "engine/Log.h"

#include <algorithm>
#include <set>

namespace engine {

const Resources::Entry* Resources::FindEntry(std::type_index type) const {
  auto it = loaders_.find(type);
  return it == loaders_.end() ? nullptr : &it->second;
}

std::string Resources::FindFile(std::type_index type, std::string_view path) {
  const Entry* e = FindEntry(type);
  auto norm = NormalizeAssetPath(path);
  if (!e || !norm || !source_) return {};
  // A path that already carries an extension is tried as it stands. The name must be longer than
  // the extension, so a bare ".png" does not count.
  for (auto& ext : e->extensions)
    if (norm->size() > ext.size() && norm->compare(norm->size() - ext.size(), ext.size(), ext) == 0 &&
        source_->Exists(*norm))
      return *norm;
  // Extensions are tried in the order they were registered: with {".png", ".jpg"}, "a/b" finds
  // a/b.png before a/b.jpg.
  for (auto& ext : e->extensions)
    if (source_->Exists(*norm + ext)) return *norm + ext;
  return {};
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
  const Entry* e = FindEntry(type);
  if (!e) {
    log::Error("Resources: no loader for {} (asked for '{}')", type.name(), path);
    return nullptr;
  }
  auto norm = NormalizeAssetPath(path);
  if (!norm) {
    log::Warn("Resources: refused asset path '{}' (must be relative and inside the asset root)", path);
    return e->missing ? e->missing(path) : nullptr;
  }
  // Strip a known extension so "a/b.png" and "a/b" share one cache entry.
  std::string key = *norm;
  for (auto& ext : e->extensions)
    if (key.size() > ext.size() && key.compare(key.size() - ext.size(), ext.size(), ext) == 0) {
      key.resize(key.size() - ext.size());
      break;
    }
  auto cached = cache_.find({type, key});
  if (cached != cache_.end()) return cached->second;

  std::string file = FindFile(type, *norm);
  std::shared_ptr<void> asset;
  if (!file.empty()) {
    AssetFile f{key, file, {}, 0, source_.get()};
    bool read = false;
    if (e->readLimit > 0) {
      if (auto head = source_->ReadHead(file, e->readLimit)) {
        f.bytes = std::move(head->bytes);
        f.size = head->size;
        read = true;
      }
    } else if (auto bytes = source_->Read(file)) {
      f.bytes = std::move(*bytes);
      f.size = f.bytes.size();
      read = true;
    }
    if (read) {
      RunGuarded("loading " + file, [&] { asset = e->load(f); });
      if (!asset) log::Error("Resources: could not read {} as {}", file, e->typeName);
    }
  }
  // Only a loaded asset enters the cache. A missing or unreadable one is looked up again at the
  // next load, so it is found once its file appears.
  if (asset) {
    cache_[{type, key}] = asset;
    return asset;
  }
  return e->missing ? e->missing(key) : nullptr;
}

std::vector<std::string> Resources::ListPaths(std::type_index type, std::string_view folder) {
  std::vector<std::string> out;
  const Entry* e = FindEntry(type);
  if (!e || !source_) return out;
  std::string dir;
  if (!folder.empty()) {
    auto norm = NormalizeAssetPath(folder);
    if (!norm) {
      log::Warn("Resources: refused asset folder '{}'", folder);
      return out;
    }
    dir = *norm;
  }
  // The set sorts the names and merges files that differ only in extension: a.png and a.jpg give
  // one "a".
  std::set<std::string> unique;
  for (auto& file : source_->List(dir))
    for (auto& ext : e->extensions)
      if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
        unique.insert(file.substr(0, file.size() - ext.size()));
        break;
      }
  out.assign(unique.begin(), unique.end());
  return out;
}

}  // namespace engine
