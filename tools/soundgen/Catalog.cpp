/*
 * Keeps the fixed table of clips and turns an entry into finished sound. A lookup hands out a
 * pointer into the table, which lives as long as the program, so callers may keep such pointers
 * and compare them to tell clips apart. Rendering gives the entry's recipe silent buffers to mix
 * into, forces the exact length, filters and fades the clips that are not loops, interleaves
 * stereo and sets the level last. Recipes therefore need not care about absolute loudness.
 */
#include "tools/soundgen/Catalog.h"

#include <algorithm>
#include <array>

namespace soundgen {

namespace {

// The render field takes two buffers while most recipes take one. A lambda without captures
// converts to the plain function pointer the table needs and ignores the right buffer.
#define SOUNDGEN_MONO(fn) [](Mono& l, Mono&) { recipes::fn(l); }

constexpr double kFx = 0.02;  // default fade at the end of an effect

// Entries are filled by position, in the field order of ClipInfo. The size must change together
// with the entries: one too many does not compile, and one too few leaves a blank entry with a
// null render pointer at the end.
const std::array<ClipInfo, 32> kClips{{
    {1, "Common", 36.0, 2, -6, true, 0,
     "calm background loop: soft pad chords, a pentatonic tine melody, plucked pulse and bass", recipes::Common},
    {2, "GetFish", 1.4, 1, -3, false, 0.15, "splash, reel ratchet and a two-note rising chime", SOUNDGEN_MONO(GetFish)},
    {3, "BuyItem", 0.6, 1, -3, false, 0.08, "till click and a two-coin cha-ching", SOUNDGEN_MONO(BuyItem)},
    {4, "Click", 0.06, 1, -10, false, 0.015, "soft short UI tick", SOUNDGEN_MONO(Click)},
    {5, "ChanZi", 0.5, 1, -3, false, 0.06, "spade thud into soil with a crumbling crunch", SOUNDGEN_MONO(ChanZi)},
    {6, "Cat", 0.6, 1, -4, false, 0.05, "short rising-falling meow chirp", SOUNDGEN_MONO(Cat)},
    {7, "OpenActivity", 0.8, 1, -4, false, 0.1, "airy swell into a three-note sparkle chime",
     SOUNDGEN_MONO(OpenActivity)},
    {8, "JiaoShui", 1.3, 1, -5, false, 0.25, "water trickle with small bubbles", SOUNDGEN_MONO(JiaoShui)},
    {9, "GetMoney", 0.8, 1, -3, false, 0.1, "jingle of several coins", SOUNDGEN_MONO(GetMoney)},
    {10, "OpenDoor", 1.2, 1, -4, false, 0.1, "latch click and a creaking wooden door", SOUNDGEN_MONO(OpenDoor)},
    {11, "ShiFei", 0.7, 1, -5, false, 0.08, "granules scattered on soil with a faint shimmer", SOUNDGEN_MONO(ShiFei)},
    {12, "SiMiao", 1.5, 1, -3, false, 0.35, "struck temple bell", SOUNDGEN_MONO(SiMiao)},
    {13, "BaoXiang", 1.2, 1, -3, false, 0.2, "lid creak and thunk, then a sparkling arpeggio", SOUNDGEN_MONO(BaoXiang)},
    {14, "PeiXunJiGou", 0.8, 1, -4, false, 0.1, "three ascending marimba notes", SOUNDGEN_MONO(PeiXunJiGou)},
    {15, "Hit_RuiQi", 0.35, 1, -3, false, 0.05, "blade swish and a metallic ringing strike", SOUNDGEN_MONO(HitRuiQi)},
    {16, "Hit_DunQi", 0.35, 1, -3, false, 0.05, "heavy blunt thump with a wooden knock", SOUNDGEN_MONO(HitDunQi)},
    {17, "BeKilled", 1.0, 1, -3, false, 0.12, "low descending groan and a body fall", SOUNDGEN_MONO(BeKilled)},
    {18, "BaoXiang_ZaWuDui", 0.9, 1, -4, false, 0.08, "rummaging through clattering junk",
     SOUNDGEN_MONO(BaoXiangZaWuDui)},
    {19, "BaoXiang_TuDui", 0.9, 1, -4, false, 0.08, "scooping through a dirt mound", SOUNDGEN_MONO(BaoXiangTuDui)},
    {20, "BaoXiang_GuiZi", 0.8, 1, -4, false, 0.06, "cabinet drawer sliding out and bumping",
     SOUNDGEN_MONO(BaoXiangGuiZi)},
    {21, "BaoXiang_KuFang", 1.1, 1, -4, false, 0.15, "rattling metal shutter and a clang",
     SOUNDGEN_MONO(BaoXiangKuFang)},
    {22, "Hit_Miss", 0.3, 1, -6, false, 0.03, "empty whoosh", SOUNDGEN_MONO(HitMiss)},
    {23, "JiaoBuSheng", 1.2, 1, -6, false, 0.05, "four soft footsteps on gravel", SOUNDGEN_MONO(JiaoBuSheng)},
    {24, "EnemyAppear", 0.9, 1, -3, false, 0.12, "low dissonant stab with a thump", SOUNDGEN_MONO(EnemyAppear)},
    {25, "AddBaoLuZhi", 0.6, 1, -5, false, 0.04, "two rising warning whoops", SOUNDGEN_MONO(AddBaoLuZhi)},
    {26, "Radar", 1.3, 1, -4, false, 0.25, "sonar ping with two echoes", SOUNDGEN_MONO(Radar)},
    {27, "Push", 0.4, 1, -3, false, 0.05, "shove: short whoosh and a thud", SOUNDGEN_MONO(Push)},
    {28, "GetAward", 1.1, 1, -3, false, 0.3, "bright major arpeggio with glitter", SOUNDGEN_MONO(GetAward)},
    {29, "EndDay", 1.5, 1, -4, false, 0.4, "gentle descending evening chime over a soft fifth", SOUNDGEN_MONO(EndDay)},
    {30, "StudyProcess", 0.45, 1, -6, false, 0.06, "pencil scratch and a small ding", SOUNDGEN_MONO(StudyProcess)},
    {31, "Ambient_City", 8.0, 1, -16, true, 0, "ambient loop: distant city rumble under a light breeze",
     SOUNDGEN_MONO(AmbientCity)},
    {32, "Ambient_Wind", 8.0, 1, -16, true, 0, "ambient loop: wind over empty ruins, rising and falling",
     SOUNDGEN_MONO(AmbientWind)},
}};

#undef SOUNDGEN_MONO

}  // namespace

std::span<const ClipInfo> Clips() { return kClips; }

// A linear search for the exact, case-sensitive name; nullptr when there is none.
const ClipInfo* FindClip(std::string_view name) {
  const auto it = std::find_if(kClips.begin(), kClips.end(), [&](const ClipInfo& c) { return c.name == name; });
  return it == kClips.end() ? nullptr : &*it;
}

// Frames come from the catalog's seconds: 1.4 s gives 61740. A stereo clip ends up with twice as
// many samples as frames.
Audio RenderClip(const ClipInfo& clip) {
  const std::size_t frames = FramesFor(clip.seconds);
  // For a mono clip right stays empty, which the finishing loop below uses to skip it.
  Mono left(frames, 0.0f), right;
  if (clip.channels == 2) right.assign(frames, 0.0f);
  clip.render(left, right);
  // Recipes get the vectors by reference and could change their size. The interleaving below
  // indexes both up to `frames`, so the length is restored here.
  left.resize(frames, 0.0f);
  if (clip.channels == 2) right.resize(frames, 0.0f);
  if (!clip.loop) {
    // The loop recipe removes its own DC, circularly; a plain filter would break the join.
    for (Mono* ch : {&left, &right}) {
      if (ch->empty()) continue;
      // The filter runs before the fades, because its memory would otherwise shift the ends that
      // the fades have brought to zero.
      RemoveDc(*ch);
      FadeIn(*ch, 0.003);
      FadeOut(*ch, clip.fadeOut);
    }
  }
  Audio audio;
  audio.channels = clip.channels;
  if (clip.channels == 2) {
    audio.samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
      audio.samples[2 * i] = left[i];
      audio.samples[2 * i + 1] = right[i];
    }
  } else {
    audio.samples = std::move(left);
  }
  // Done last, since the filter and the fades change the peak. Both channels share one gain, which
  // keeps the stereo balance.
  NormalisePeak(audio.samples, clip.peakDb);
  return audio;
}

}  // namespace soundgen
