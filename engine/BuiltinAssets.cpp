#include "engine/BuiltinAssets.h"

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
}

}  // namespace engine
