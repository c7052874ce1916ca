#pragma once
// The clips the game plays, one per AudioClipType member from 1 to 30, named after the member.
#include <span>
#include <string_view>

#include "tools/soundgen/Audio.h"
#include "tools/soundgen/Dsp.h"

namespace soundgen {

struct ClipInfo {
  int type;                                 // the AudioClipType value
  std::string_view name;                    // the AudioClipType member name, also the file stem
  double seconds;                           // exact length of the clip
  int channels;                             // 1 for effects, 2 for the music loop
  double peakDb;                            // level the clip is normalised to
  bool loop;                                // a seamless loop: no fades, its end joins its start
  double fadeOut;                           // seconds of fade at the end (effects)
  std::string_view description;             // what it sounds like
  void (*render)(Mono& left, Mono& right);  // right is only used by stereo clips
};

// Every clip in AudioClipType order.
std::span<const ClipInfo> Clips();
const ClipInfo* FindClip(std::string_view name);

// Renders a clip in its final form: exact length, DC removed, faded (effects) and normalised.
Audio RenderClip(const ClipInfo& clip);

// Voices of the individual clips (Effects.cpp and Music.cpp).
namespace recipes {
void GetFish(Mono& out);
void BuyItem(Mono& out);
void Click(Mono& out);
void ChanZi(Mono& out);
void Cat(Mono& out);
void OpenActivity(Mono& out);
void JiaoShui(Mono& out);
void GetMoney(Mono& out);
void OpenDoor(Mono& out);
void ShiFei(Mono& out);
void SiMiao(Mono& out);
void BaoXiang(Mono& out);
void PeiXunJiGou(Mono& out);
void HitRuiQi(Mono& out);
void HitDunQi(Mono& out);
void BeKilled(Mono& out);
void BaoXiangZaWuDui(Mono& out);
void BaoXiangTuDui(Mono& out);
void BaoXiangGuiZi(Mono& out);
void BaoXiangKuFang(Mono& out);
void HitMiss(Mono& out);
void JiaoBuSheng(Mono& out);
void EnemyAppear(Mono& out);
void AddBaoLuZhi(Mono& out);
void Radar(Mono& out);
void Push(Mono& out);
void GetAward(Mono& out);
void EndDay(Mono& out);
void StudyProcess(Mono& out);
// Ambient loops of the walkable places, mono; the buffer comes sized to the loop length.
void AmbientCity(Mono& out);
void AmbientWind(Mono& out);
// The background loop, stereo; both buffers come sized to the loop length.
void Common(Mono& left, Mono& right);
}  // namespace recipes

}  // namespace soundgen
