/*
 * Registers how file bytes become sprites, layout styles and layouts. A sprite takes its size and
 * slice border from the image and looks for variants beside its file. A layout fetches styles and
 * shared parts back through the same Resources, so loading one can load others. The loaders hold
 * that object by reference, so it must be alive whenever they run.
 */
#include "engine/BuiltinAssets.h"

#include "engine/LayoutAsset.h"
#include "engine/LayoutStyles.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace engine {

void RegisterBuiltinLoaders(Resources& r) {
  r.RegisterLoader<Sprite>(
      {".png", ".jpg", ".jpeg"},
      [&r](const AssetFile& f) -> std::shared_ptr<Sprite> {
        auto s = std::make_shared<Sprite>();
        // An image whose size cannot be read gives null, not a sprite without dimensions.
        if (!ReadImageSize(f.bytes, s->width, s->height)) return nullptr;
        s->path = f.path;
        s->file = f.file;
        auto slash = f.path.rfind('/');
        s->shortName = slash == std::string::npos ? f.path : f.path.substr(slash + 1);
        ReadSliceBorder(f.bytes, s->border);
        // Variants beside the file (Sprite.h), with the same extension.
        const std::string stem = f.file.substr(0, f.file.rfind('.')), ext = f.file.substr(f.file.rfind('.'));
        if (IFileSource* source = r.Source()) {
          if (source->Exists(stem + "@2x" + ext)) s->file2x = stem + "@2x" + ext;
          const std::string portrait = stem + "@portrait" + ext;
          if (source->Exists(portrait)) {
            auto bytes = source->Read(portrait);
            // The portrait name is stored only after its size was read, so a set portraitFile
            // comes with its width and height.
            if (bytes && ReadImageSize(*bytes, s->portraitWidth, s->portraitHeight)) s->portraitFile = portrait;
          }
        }
        return s;
      },
      [](std::string_view path) { return Sprite::Placeholder(path); });
  r.RegisterLoader<LayoutStyles>({".json"}, [](const AssetFile& f) -> std::shared_ptr<LayoutStyles> {
    std::string error;
    auto s = LayoutStyles::Parse(f.path, f.bytes, &error);
    if (!s) log::Error("{}", error);
    return s;
  });
  r.RegisterLoader<LayoutAsset>({".json"}, [&r](const AssetFile& f) -> std::shared_ptr<LayoutAsset> {
    // Styles come from "UIPanel/Styles" (none when the folder has no such file); shared parts
    // load through the same resources.
    LayoutSources sources;
    if (r.Exists<LayoutStyles>(kLayoutStylesPath)) sources.styles = r.Load<LayoutStyles>(kLayoutStylesPath);
    sources.use = [&r](const std::string& path) -> std::shared_ptr<const LayoutAsset> {
      // Checked first, so an absent part gives null without a call to Load.
      return r.Exists<LayoutAsset>(path) ? r.Load<LayoutAsset>(path) : nullptr;
    };
    std::string error;
    auto a = LayoutAsset::Parse(f.path, f.bytes, &error, &sources);
    if (!a) log::Error("{}", error);
    return a;
  });
}

}  // namespace engine
