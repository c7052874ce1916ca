#pragma once
// Stand-in for a skeletal-animation runtime. A skeleton data asset names its animations and
// their durations; the component plays them on tracks with the timing and completion events a
// real runtime has. It draws the sprite the playing animation of track 0 names (aspect kept, in
// the component's colour), or a tinted placeholder quad when the animation names none.
//
// Skeleton data asset ("<path>.skel.json", loaded through Resources):
//   {"animations": [{"name": "idle", "duration": 1.2, "sprite": "Figure/player"},
//                   {"name": "run", "duration": 0.6}]}
//
// Timing: each Update advances every track by the frame time x timeScale. A looping entry
// completes at the end of every loop; a non-looping one once, at its end, and then holds its last
// frame and stays current. A queued entry starts when the current one completes (at the end of
// its loop for a looping one); the time past that point carries over.
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

struct SkeletonData {
  struct Animation {
    std::string name;
    float duration = 0;
    std::string sprite;  // resource path of the drawing; empty: the placeholder quad
  };
  std::vector<Animation> animations;
  const Animation* Find(std::string_view name) const;

  // Parses the asset; throws std::runtime_error with the reason when it is not valid.
  static SkeletonData Parse(std::string_view json, std::string_view file);
  // Registers the ".skel.json" loader (done on first use when missing).
  static void RegisterLoader(Resources& resources);
};

// One animation playing on a track.
struct TrackEntry {
  std::string animation;
  float duration = 0;
  bool loop = false;
  int track = 0;
  float trackTime = 0;  // seconds since the entry started
  int completions = 0;
  // Runs each time the entry completes (every loop end for a looping entry).
  Event<TrackEntry&> onComplete;
};

class SkeletonAnimation : public Graphic {
 public:
  float timeScale = 1;

  // Loads the skeleton data at a resource path; false (and a warning) when it is missing. Clears
  // the tracks.
  bool SetSkeletonData(std::string_view path);
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* Data() const { return data_.get(); }
  const std::string& DataPath() const { return dataPath_; }

  bool HasAnimation(std::string_view name) const;
  // Replaces what the track plays (and its queue). An unknown name changes nothing: a warning
  // and a null result.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // Plays after the track's current entry (or at once on an empty track).
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop);
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  // Starts afresh: tracks cleared, time scale 1 (the data stays).
  void Initialize();

  // Completion of any entry on any track, after the entry's own listeners.
  Event<TrackEntry&> onComplete{this};

  // The sprite the animation on track 0 draws (null: none named, none playing, or missing).
  const Sprite* CurrentSprite();

  void Update(float dt) override;
  void Draw(const DrawCommand& base, DrawList& out) override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };
  std::shared_ptr<TrackEntry> Make(int track, std::string_view name, bool loop, const char* what);
  Track& TrackAt(int track);
  void Complete(TrackEntry& e);

  std::shared_ptr<const SkeletonData> data_;
  std::string dataPath_;
  std::string spritePath_;  // of spriteCache_
  std::shared_ptr<const Sprite> spriteCache_;
  std::vector<Track> tracks_;
};

}  // namespace engine
