/*
 * Plays named, timed animations on independent tracks and draws one sprite for track 0.
 * SkeletonData::Parse checks the asset, SetSkeletonData installs it and empties the tracks, and
 * SetAnimation or AddAnimation then builds entries through Make. Update advances the entries,
 * fires completions and moves queued entries up; Draw looks up the current entry's sprite by name.
 * Listeners run in the middle of Update and may change the tracks, so the loop holds its own
 * reference to the entry and checks the track again after each completion.
 */
#include "engine/SkeletonAnimation.h"

#include "engine/Engine.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace engine {

const SkeletonData::Animation* SkeletonData::Find(std::string_view name) const {
  for (auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

SkeletonData SkeletonData::Parse(std::string_view json, std::string_view file) {
  // Builds the exception and leaves the throw to the call site, so each message names the file.
  auto fail = [&](const std::string& why) {
    return std::runtime_error(fmt::format("skeleton data {}: {}", file, why));
  };
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    throw fail(e.what());
  }
  if (!doc.is_object() || !doc.contains("animations") || !doc["animations"].is_array())
    throw fail("expected an object with an \"animations\" array");
  SkeletonData data;
  for (auto& a : doc["animations"]) {
    // Types are checked before get is called, because a mismatch there would throw the JSON
    // library's own exception instead of the runtime_error callers expect.
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("duration") ||
        !a["duration"].is_number())
      throw fail("every animation needs a \"name\" string and a \"duration\" number");
    double d = a["duration"].get<double>();
    // Zero is allowed; Update handles such entries separately.
    if (!std::isfinite(d) || d < 0) throw fail("animation \"" + a["name"].get<std::string>() + "\" has a bad duration");
    std::string name = a["name"].get<std::string>();
    // Names must be unique because Find returns the first match, which would leave a second one
    // unreachable.
    if (data.Find(name)) throw fail("animation \"" + name + "\" is listed twice");
    std::string sprite;
    if (a.contains("sprite")) {
      if (!a["sprite"].is_string()) throw fail("animation \"" + name + "\" has a \"sprite\" that is not a string");
      sprite = a["sprite"].get<std::string>();
    }
    data.animations.push_back({std::move(name), static_cast<float>(d), std::move(sprite)});
  }
  return data;
}

void SkeletonData::RegisterLoader(Resources& resources) {
  resources.RegisterLoader<SkeletonData>(
      {".skel.json"}, [](const AssetFile& f) { return std::make_shared<SkeletonData>(Parse(f.bytes, f.file)); });
}

bool SkeletonAnimation::SetSkeletonData(std::string_view path) {
  Resources& res = GetEngine().GetResources();
  if (!res.HasLoader<SkeletonData>()) SkeletonData::RegisterLoader(res);
  auto data = res.Load<SkeletonData>(path);
  // Stored even when the load fails, so Dump shows the path that was asked for. The null data is
  // then installed too, which clears the tracks and makes HasAnimation false.
  dataPath_ = std::string(path);
  if (!data) log::Warn("{}: no skeleton data at \"{}\"", gameObject().Path(), path);
  SetSkeletonData(std::shared_ptr<const SkeletonData>(std::move(data)));
  return data_ != nullptr;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  tracks_.clear();
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const { return data_ && data_->Find(name); }

// Grows the list on demand. The track must not be negative, which Make has already ruled out for
// both callers. The reference holds only until tracks_ is next resized or cleared.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> SkeletonAnimation::Make(int track, std::string_view name, bool loop, const char* what) {
  const SkeletonData::Animation* a = data_ ? data_->Find(name) : nullptr;
  if (track < 0 || !a) {
    log::Warn("{}: {} \"{}\" on track {} ignored: {}", IsAlive() ? gameObject().Path() : "skeleton", what, name, track,
              track < 0 ? "no such track" : "no such animation");
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  // Name and duration are copied, so an entry a caller still holds stays valid after the skeleton
  // data is replaced.
  e->animation = a->name;
  e->duration = a->duration;
  e->loop = loop;
  e->track = track;
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  auto e = Make(track, name, loop, "set animation");
  if (!e) return nullptr;
  // Reached only once Make has succeeded, so a bad name leaves the current entry and the queue as
  // they were.
  Track& t = TrackAt(track);
  t.queue.clear();
  t.current = e;
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop) {
  auto e = Make(track, name, loop, "queue animation");
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  if (t.current)
    t.queue.push_back(e);
  else
    t.current = e;
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)] = {};
}

void SkeletonAnimation::ClearTracks() { tracks_.clear(); }

void SkeletonAnimation::Initialize() {
  tracks_.clear();
  timeScale = 1;
}

void SkeletonAnimation::Complete(TrackEntry& e) {
  // Counted before the listeners run, so they see the number including this completion.
  ++e.completions;
  e.onComplete.Invoke(e);
  onComplete.Invoke(e);
}

void SkeletonAnimation::Update(float dt) {
  float step = dt * timeScale;
  // Zero, negative and NaN steps all stop here; a negative timeScale does not play backwards.
  if (!(step > 0)) return;
  for (size_t ti = 0; ti < tracks_.size(); ++ti) {
    float left = step;
    // A listener may change this track; every pass re-reads it.
    for (int guard = 0; guard < 1000 && ti < tracks_.size(); ++guard) {
      // The shared_ptr copy keeps the entry alive if a listener replaces it, and keeps the
      // identity check below reliable.
      auto e = tracks_[ti].current;
      if (!e) break;
      if (!e->loop && e->completions > 0) {
        e->trackTime += left;  // holds its last frame
        break;
      }
      float d = e->duration;
      // trackTime keeps growing across loops. With a duration of 0.6, a time of 0.5 and a step of
      // 0.25, the entry completes at 0.6 and 0.15 is left over. A queued entry then starts at
      // 0.15; otherwise the loop goes on to 0.75, with the next completion due at 1.2.
      float due = d * static_cast<float>(e->completions + 1);  // track time of the next completion
      if (e->trackTime + left < due) {
        e->trackTime += left;
        break;
      }
      // The max keeps the remaining time from growing if trackTime is already past the due point.
      left -= std::max(0.f, due - e->trackTime);
      e->trackTime = due;
      Complete(*e);
      // The size is tested first because a listener may have cleared the tracks.
      if (ti >= tracks_.size() || tracks_[ti].current != e) break;  // replaced by a listener
      auto& queue = tracks_[ti].queue;
      if (!queue.empty()) {
        tracks_[ti].current = queue.front();
        queue.erase(queue.begin());
        continue;
      }
      if (d <= 0) break;  // a zero-length loop completes once per update
    }
  }
}

const Sprite* SkeletonAnimation::CurrentSprite() {
  auto e = GetCurrent(0);
  const SkeletonData::Animation* a = (e && data_) ? data_->Find(e->animation) : nullptr;
  if (!a || a->sprite.empty()) return nullptr;
  // Loads only when the path changes. A null result is kept as well, so a missing sprite is not
  // requested on each draw.
  if (a->sprite != spritePath_) {
    spritePath_ = a->sprite;
    spriteCache_ = GetEngine().GetResources().Load<Sprite>(spritePath_);
  }
  return spriteCache_.get();
}

void SkeletonAnimation::Draw(const DrawCommand& base, DrawList& out) {
  DrawCommand c = base;
  c.kind = DrawKind::Image;
  c.sprite = CurrentSprite();
  if (c.sprite) {
    c.preserveAspect = true;
  } else {
    // Scaling by the base alpha lets the placeholder fade with the graphic: a base of 0.5 gives
    // 0.3.
    c.color = Color{0.45f, 0.75f, 0.55f, 0.6f * base.color.a};
  }
  out.commands.push_back(c);
}

void SkeletonAnimation::Bind(LayoutBinder& b) {
  Graphic::Bind(b);
  b.Setting("timeScale", timeScale);
  std::string path;
  // Must come before the animation setting, since installing data clears the tracks and
  // SetAnimation needs the data to find the name.
  if (b.Setting("skeletonData", path) && !path.empty()) SetSkeletonData(path);
  std::string start;
  bool loop = true;
  b.Setting("loop", loop);
  if (b.Setting("animation", start) && !start.empty()) SetAnimation(0, start, loop);
}

void SkeletonAnimation::Dump(nlohmann::json& out) const {
  Graphic::Dump(out);
  out["skeletonData"] = dataPath_;
  out["timeScale"] = timeScale;
  auto e = GetCurrent(0);
  out["animation"] = e ? e->animation : "";
}

}  // namespace engine
