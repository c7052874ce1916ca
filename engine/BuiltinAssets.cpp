#include "engine/BuiltinAssets.h"

#include "engine/LayoutAsset.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace engine {

void RegisterBuiltinLoaders(Resources& r) {
  r.RegisterLoader<Sprite>(
      {".png", ".jpg", ".jpeg"},
      [](const AssetFile& f) -> std::shared_ptr<Sprite> {
        auto s = std::make_shared<Sprite>();
        if (!ReadImageSize(f.bytes, s->width, s->height)) return nullptr;
        s->path = f.path;
        s->file = f.file;
        auto slash = f.path.rfind('/');
        s->shortName = slash == std::string::npos ? f.path : f.path.substr(slash + 1);
        return s;
      },
      [](std::string_view path) { return Sprite::Placeholder(path); });
  r.RegisterLoader<LayoutAsset>({".json"}, [](const AssetFile& f) -> std::shared_ptr<LayoutAsset> {
    std::string error;
    auto a = LayoutAsset::Parse(f.path, f.bytes, &error);
    if (!a) log::Error("{}", error);
    return a;
  });
}

}  // namespace engine
