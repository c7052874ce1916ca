/*
 * Builds file paths from two base folders, generates ids, reads version strings and sets item
 * backgrounds. The folders and the id counter live in one static State, so SetDataFolders has to
 * run before the path getters, which otherwise start from empty folder names. SetId changes the
 * counter and keeps its result for growId() and onlyId() to read back. No lock guards this state.
 */
#include "core/ConstantVal.h"

#include "core/CommonUtil.h"
#include "core/CryptoSettings.h"
#include "core/RandomManager.h"
#include "core/ResourceManager.h"
#include "engine/Image.h"
#include "engine/Sprite.h"

#include <chrono>
#include <limits>

namespace core {
namespace {

struct State {
  std::string persistent;
  std::string streaming;
  uint16_t growId = 0;
  uint64_t onlyId = 0;
};

State& state() {
  static State s;
  return s;
}

// Unix time in seconds, rounded to the nearest second (a half to the even second).
int64_t unixSecondsNow() {
  using namespace std::chrono;
  int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  int64_t q = ms / 1000, r = ms % 1000;
  // 1500 ms has an odd quotient of 1 and goes up to 2; 2500 ms stays at 2.
  if (r > 500 || (r == 500 && q % 2 != 0)) ++q;
  return q;
}

}  // namespace

const std::string& ConstantVal::mm() { return CryptoSettings::Current().dataPassword; }

std::string ConstantVal::GetPanelPath(std::string_view name) {
  return std::string(PanelPath) + "/" + std::string(name);
}

void ConstantVal::SetDataFolders(std::string persistentDataPath, std::string streamingAssetsPath) {
  state().persistent = std::move(persistentDataPath);
  state().streaming = std::move(streamingAssetsPath);
}

const std::string& ConstantVal::PersistentDataPath() { return state().persistent; }
const std::string& ConstantVal::StreamingAssetsPath() { return state().streaming; }

std::string ConstantVal::GetArchiveSavePath(int index) {
  return state().persistent + "/Archives/archive_" + std::to_string(index) + "/" + std::string(archiveFileName);
}

std::string ConstantVal::GetVersionStreamPath() { return state().streaming + "/theVersion.txt"; }
std::string ConstantVal::GetVersionPersistentPath() { return state().persistent + "/theVersion.txt"; }

bool ConstantVal::IsSafeRelativePath(std::string_view file) {
  if (file.empty() || file.front() == '/' || file.front() == '\\') return false;
  if (file.size() >= 2 && file[1] == ':') return false;  // drive letter
  if (file.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes file.size(), so an empty part after a trailing separator is visited too;
  // start then passes the size and the loop ends.
  while (start <= file.size()) {
    size_t end = file.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = file.size();
    // Compares whole parts only: "a/../b" is refused, "a..b" is accepted.
    if (file.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> ConstantVal::GetFileInStreamPath(std::string_view file) {
  if (!IsSafeRelativePath(file)) return std::nullopt;
  return state().streaming + "/" + std::string(file);
}

uint64_t ConstantVal::SetId() {
  State& s = state();
  // Wraps from 65535 to 0.
  s.growId = static_cast<uint16_t>(s.growId + 1);
  const int64_t seconds = unixSecondsNow();
  const int r = RandomManager::Next(0, 1000);
  // The counter and the draw together reach at most 65535 x 1000 + 999 = 65535999, below
  // 100000000, so they never carry into the seconds.
  s.onlyId = static_cast<uint64_t>(seconds) * 100000000ull + uint64_t{s.growId} * 1000ull + static_cast<uint64_t>(r);
  return s.onlyId;
}

uint16_t ConstantVal::growId() { return state().growId; }
uint64_t ConstantVal::onlyId() { return state().onlyId; }

int ConstantVal::VersionNum(std::string_view version) {
  auto parts = CommonUtil::Split(version, '.');
  auto part = [&](size_t i) -> int64_t { return i < parts.size() ? CommonUtil::ToInt32(parts[i]) : 0; };
  // "1.2.3" gives 1000 + 200 + 30 = 1230. The sum is taken in 64 bits because a large first part
  // times 1000 would overflow an int.
  const int64_t v = part(0) * 1000 + part(1) * 100 + part(2) * 10;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int>(v);
}

void ConstantVal::SetItemBg(engine::Image& image, int rarity) {
  std::string path(itemIconPath);
  path += "img_game_dengjik_";
  path += std::to_string(rarity);
  image.SetSprite(ResourceManager::Instance().GetObj<engine::Sprite>(path));
}

}  // namespace core
