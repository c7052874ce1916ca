/*
 * Checks the generated sounds at three levels: the entries of the clip catalogue, the bytes of the
 * rendered WAV files, and the command line with its exit codes and messages. The signal tests take
 * a clip's bytes from Encoded, which renders on the first request and caches, and pass them to
 * ParseWav, which decodes them without the writer's code. ParseWav reports trouble in a field
 * instead of throwing, so a test asserts that the field is empty before it measures samples. The
 * command-line tests compare files on disk with the same cached bytes, which ties both routes to
 * one result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/soundgen/Catalog.h"
#include "tools/soundgen/Cli.h"
#include "tools/soundgen/Wav.h"

namespace soundgen {
namespace {

// A WAV file read back independently of the writer.
struct ParsedWav {
  std::string error;  // empty when the file is well formed
  int format = 0, channels = 0, rate = 0, bits = 0;
  // Interleaved by channel: in stereo, frame i is samples 2 * i and 2 * i + 1.
  std::vector<std::int16_t> samples;
  // A frame is one sample per channel, so 88200 stereo samples make 44100 frames. Zero channels,
  // the state before a fmt chunk is read, gives 0 instead of a division by zero.
  std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// Goes from the last byte down, so the first byte ends up lowest: 44 AC gives 0xAC44, which is
// 44100. The range is not checked here; the caller must know that the bytes lie inside b.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// Walks the chunks after the 12-byte header, keeps the fmt fields and returns at the first data
// chunk; other chunks are stepped over. A failure sets error and returns w through a comma
// expression, so fields read before it may stay filled in.
ParsedWav ParseWav(const std::vector<std::uint8_t>& b) {
  ParsedWav w;
  // The length test comes first so that memcmp cannot read past the buffer; a tag cut off by the
  // end counts as absent.
  const auto tag = [&](std::size_t at, const char* t) { return at + 4 <= b.size() && std::memcmp(&b[at], t, 4) == 0; };
  if (b.size() < 12 || !tag(0, "RIFF") || !tag(8, "WAVE")) return w.error = "no RIFF/WAVE", w;
  // The stated size leaves out the tag and the size field, 8 bytes in all: a 48-byte file must
  // state 40.
  if (Le(b, 4, 4) != b.size() - 8) return w.error = "RIFF size", w;
  bool haveFmt = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = Le(b, at + 4, 4);
    // Has to come before the contents are read, since Le relies on its caller for the range.
    if (at + 8 + size > b.size()) return w.error = "chunk runs past the end", w;
    if (tag(at, "fmt ")) {
      // The last field read below, bits, ends at at + 24, which is 16 bytes into the chunk's
      // contents.
      if (size < 16) return w.error = "short fmt", w;
      w.format = static_cast<int>(Le(b, at + 8, 2));
      w.channels = static_cast<int>(Le(b, at + 10, 2));
      w.rate = static_cast<int>(Le(b, at + 12, 4));
      w.bits = static_cast<int>(Le(b, at + 22, 2));
      // Both derived fields must agree with the basic ones: 44100 Hz, 2 channels and 16 bits give
      // 176400 bytes a second and 4 bytes a frame.
      if (Le(b, at + 16, 4) != static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8) ||
          Le(b, at + 20, 2) != static_cast<std::uint32_t>(w.channels * w.bits / 8)) {
        return w.error = "byte rate or block align", w;
      }
      haveFmt = true;
    } else if (tag(at, "data")) {
      // The message also covers a bit depth other than 16 and a channel count below one, which
      // would make the next modulo divide by zero.
      if (!haveFmt || w.bits != 16 || w.channels < 1) return w.error = "data before fmt", w;
      if (size % (2 * w.channels) != 0) return w.error = "partial frame", w;
      for (std::size_t i = 0; i < size; i += 2) {
        // The cast to 16 bits brings the sign back: FF FF reads as 65535 and becomes -1.
        w.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
      }
      return w;
    }
    // An odd chunk is followed by a pad byte that its size does not count: size 5 moves on by 14.
    at += 8 + size + (size & 1);
  }
  return w.error = "no data chunk", w;
}

// The AudioClipType members the game plays, by value.
const std::map<int, std::string> kMembers = {
    {1, "Common"},          {2, "GetFish"},         {3, "BuyItem"},
    {4, "Click"},           {5, "ChanZi"},          {6, "Cat"},
    {7, "OpenActivity"},    {8, "JiaoShui"},        {9, "GetMoney"},
    {10, "OpenDoor"},       {11, "ShiFei"},         {12, "SiMiao"},
    {13, "BaoXiang"},       {14, "PeiXunJiGou"},    {15, "Hit_RuiQi"},
    {16, "Hit_DunQi"},      {17, "BeKilled"},       {18, "BaoXiang_ZaWuDui"},
    {19, "BaoXiang_TuDui"}, {20, "BaoXiang_GuiZi"}, {21, "BaoXiang_KuFang"},
    {22, "Hit_Miss"},       {23, "JiaoBuSheng"},    {24, "EnemyAppear"},
    {25, "AddBaoLuZhi"},    {26, "Radar"},          {27, "Push"},
    {28, "GetAward"},       {29, "EndDay"},         {30, "StudyProcess"},
    {31, "Ambient_City"},   {32, "Ambient_Wind"},
};

// Each clip rendered and encoded at most once per test program.
const std::vector<std::uint8_t>& Encoded(const std::string& name) {
  // Inserting into a std::map leaves its other elements in place, so a reference returned earlier
  // stays valid while more clips are added.
  static std::map<std::string, std::vector<std::uint8_t>> files;
  auto it = files.find(name);
  if (it == files.end()) {
    const ClipInfo* clip = FindClip(name);
    if (clip == nullptr) throw std::invalid_argument("no clip " + name);
    it = files.emplace(name, EncodeWav(RenderClip(*clip))).first;
  }
  return it->second;
}

// Takes an amplitude relative to full scale: 1 gives 0 and 0.5 about -6. Zero gives minus
// infinity, which makes a silent clip fail the level checks.
double Db(double amplitude) { return 20 * std::log10(amplitude); }

// Comparing whole maps catches a missing clip, an extra one and a changed name alike. FindClip
// must return the catalogue's own entry, not a copy, and it heeds case, so "click" finds nothing.
TEST(SoundGenCatalog, OneClipPerClipTypeNamedAfterItsMember) {
  std::map<int, std::string> got;
  for (const ClipInfo& c : Clips()) {
    // emplace refuses a type that is already there; without this check the map would hide the
    // duplicate.
    EXPECT_TRUE(got.emplace(c.type, std::string(c.name)).second) << "type twice: " << c.type;
    EXPECT_EQ(FindClip(c.name), &c);
    EXPECT_FALSE(c.description.empty()) << c.name;
  }
  EXPECT_EQ(got, kMembers);
  EXPECT_EQ(FindClip("None"), nullptr);
  EXPECT_EQ(FindClip("click"), nullptr);
}

// The name alone decides the group, and whatever is neither Common nor Ambient_ is held to the
// rules for effects. A new loop with another name needs its own branch here.
TEST(SoundGenCatalog, EffectsAreShortMonoTheMusicIsALongStereoLoopAndAmbiencesMonoLoops) {
  for (const ClipInfo& c : Clips()) {
    SCOPED_TRACE(std::string(c.name));
    if (c.name == "Common") {
      EXPECT_TRUE(c.loop);
      EXPECT_EQ(c.channels, 2);
      EXPECT_GE(c.seconds, 30);
      EXPECT_LE(c.seconds, 60);
    } else if (c.name.starts_with("Ambient_")) {
      EXPECT_TRUE(c.loop);
      EXPECT_EQ(c.channels, 1);
      EXPECT_GE(c.seconds, 4);
      EXPECT_LE(c.seconds, 20);
    } else {
      EXPECT_FALSE(c.loop);
      EXPECT_EQ(c.channels, 1);
      EXPECT_GE(c.seconds, 0.05);
      EXPECT_LE(c.seconds, 1.5);
      EXPECT_GT(c.fadeOut, 0);
      EXPECT_LT(c.fadeOut, c.seconds / 2);
    }
  }
}

// Holds each decoded file against its catalogue entry, loops included. In stereo the level figures
// run over both channels together.
TEST(SoundGenClips, EveryFileIsAValidPcmWavOfTheIntendedLengthAndLevel) {
  for (const ClipInfo& c : Clips()) {
    SCOPED_TRACE(std::string(c.name));
    const ParsedWav w = ParseWav(Encoded(std::string(c.name)));
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.channels, c.channels);
    // llround keeps a frame that truncation would lose when the product comes out a hair below a
    // whole number.
    EXPECT_EQ(w.Frames(), static_cast<std::size_t>(std::llround(c.seconds * 44100)));

    int peak = 0;
    double sum = 0, squares = 0;
    for (std::int16_t s : w.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      sum += s;
      squares += static_cast<double>(s) * s;
    }
    const double n = static_cast<double>(w.samples.size());
    // The encoder limits louder samples to 32767, so a peak at that value may be a cut-off one.
    EXPECT_LT(peak, 32767) << "clipped at full scale";
    EXPECT_NEAR(Db(peak / 32767.0), c.peakDb, 0.1) << "not normalised to its level";
    EXPECT_LE(c.peakDb, -3.0);
    // A lone spike in silence passes the peak check but not this one: with its peak at -6 dB, a
    // clip needs an RMS level above -36 dB.
    EXPECT_GT(Db(std::sqrt(squares / n) / 32767.0), c.peakDb - 30) << "next to silent";
    EXPECT_LT(std::abs(sum / n), 0.002 * 32767) << "DC offset";
  }
}

TEST(SoundGenClips, TheClickIsQuieterThanTheOtherEffects) {
  const double click = FindClip("Click")->peakDb;
  for (const ClipInfo& c : Clips()) {
    // The ambient loops lie under everything, quieter still.
    if (c.name != "Click" && !c.name.starts_with("Ambient_")) {
      EXPECT_LT(click, c.peakDb) << c.name;
    }
  }
}

TEST(SoundGenClips, EffectsStartAndEndInSilence) {
  for (const ClipInfo& c : Clips()) {
    if (c.loop) continue;
    SCOPED_TRACE(std::string(c.name));
    const ParsedWav w = ParseWav(Encoded(std::string(c.name)));
    ASSERT_EQ(w.error, "");
    const std::size_t n = w.samples.size();
    // Also keeps n - 44 below from wrapping around under zero.
    ASSERT_GT(n, 200u);
    EXPECT_LE(std::abs(w.samples.front()), 1);
    EXPECT_LE(std::abs(w.samples.back()), 1);
    // No step into the first tenth of a millisecond, and a tail that has died away.
    int head = 0, tail = 0;
    for (std::size_t i = 0; i < 4; ++i) head = std::max(head, std::abs(int{w.samples[i]}));
    // 44 samples are about the last millisecond at 44100 Hz.
    for (std::size_t i = n - 44; i < n; ++i) tail = std::max(tail, std::abs(int{w.samples[i]}));
    EXPECT_LT(head, 0.02 * 32767);
    EXPECT_LT(tail, 0.03 * 32767);
  }
}

// The loop sets its own measure: the step from the last sample to the first may be at most four
// times the RMS step between neighbours. A fixed limit would be too strict for a bright sound and
// too loose for a dull one.
TEST(SoundGenClips, TheAmbientLoopsJoinTheirEndsToTheirStartsSmoothly) {
  for (const char* name : {"Ambient_City", "Ambient_Wind"}) {
    SCOPED_TRACE(name);
    const ParsedWav w = ParseWav(Encoded(name));
    ASSERT_EQ(w.error, "");
    ASSERT_EQ(w.channels, 1);
    const std::size_t n = w.samples.size();
    double steps = 0;
    for (std::size_t i = 1; i < n; ++i) steps += std::pow(double(w.samples[i]) - w.samples[i - 1], 2);
    const double rmsStep = std::sqrt(steps / double(n - 1));
    EXPECT_LE(std::abs(double(w.samples[0]) - w.samples[n - 1]), 4 * rmsStep);
    double startLevel = 0;
    // 4410 samples are a tenth of a second. A loop that began in silence would leave a gap at each
    // repeat.
    for (std::size_t i = 0; i < 4410; ++i) startLevel = std::max(startLevel, std::abs(double(w.samples[i])));
    EXPECT_GT(startLevel, 0.01 * 32767) << "it sounds from its first sample";
  }
}

TEST(SoundGenClips, TheMusicLoopJoinsItsEndToItsStartSmoothly) {
  const ParsedWav w = ParseWav(Encoded("Common"));
  ASSERT_EQ(w.error, "");
  ASSERT_EQ(w.channels, 2);
  const std::size_t frames = w.Frames();
  for (int ch = 0; ch < 2; ++ch) {
    SCOPED_TRACE(ch);
    // Picks one channel out of the interleaved samples: frame 3 of channel 1 is sample 7.
    const auto at = [&](std::size_t i) { return static_cast<double>(w.samples[i * 2 + ch]); };
    double steps = 0, largest = 0;
    for (std::size_t i = 1; i < frames; ++i) {
      const double d = std::abs(at(i) - at(i - 1));
      steps += d * d;
      largest = std::max(largest, d);
    }
    const double rmsStep = std::sqrt(steps / static_cast<double>(frames - 1));
    // Across the join, the jump and the slope look like any step inside the loop.
    const double jump = std::abs(at(0) - at(frames - 1));
    EXPECT_LE(jump, 4 * rmsStep);
    // Two ends can meet at the same value and still click if the curve bends sharply there, so the
    // last step before the join is compared with the first one after it.
    const double slopeIn = at(frames - 1) - at(frames - 2), slopeOut = at(1) - at(0);
    EXPECT_LE(std::abs(slopeOut - slopeIn), 4 * rmsStep);
    EXPECT_LT(largest, 0.5 * 32767);
    // A loop that sounds from its first sample, not one that fades in and out.
    double startLevel = 0;
    for (std::size_t i = 0; i < 4410; ++i) startLevel = std::max(startLevel, std::abs(at(i)));
    EXPECT_GT(startLevel, 0.01 * 32767);
  }
  // Really stereo.
  std::size_t differ = 0;
  // Each frame whose two samples differ adds 1; one signal copied to both channels would leave 0.
  for (std::size_t i = 0; i < frames; ++i) differ += w.samples[2 * i] != w.samples[2 * i + 1];
  EXPECT_GT(differ, frames / 2);
}

// A fresh render must match the cached file byte for byte, so a recipe may not depend on the time
// or on state left by an earlier render.
TEST(SoundGenClips, RenderingIsRepeatableAndClipsDiffer) {
  for (const ClipInfo& c : Clips()) {
    if (c.loop) continue;  // the loop is the costly one; its recipe shares the same tools
    EXPECT_EQ(EncodeWav(RenderClip(c)), Encoded(std::string(c.name))) << c.name;
  }
  EXPECT_NE(Encoded("BaoXiang_TuDui"), Encoded("BaoXiang_ZaWuDui"));
}

// At a scale of 32767, 0.5 comes to 16383.5 and rounds away from zero to 16384. Values beyond full
// scale stop at 32767 and -32767, never at -32768, which keeps the range symmetrical.
TEST(SoundGenWav, SamplesAreRoundedAndLimitedToSixteenBits) {
  Audio a;
  a.channels = 2;
  a.samples = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f, 1.0f};
  const ParsedWav w = ParseWav(EncodeWav(a));
  ASSERT_EQ(w.error, "");
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767}));

  a.samples.push_back(0.1f);  // half a frame
  EXPECT_THROW(EncodeWav(a), std::invalid_argument);
  a.channels = 0;
  EXPECT_THROW(EncodeWav(a), std::invalid_argument);
}

// Each test gets its own path, made of the process id and the test's name, so parallel runs do not
// meet. SetUp clears the folder but does not create it, which lets a test see whether the tool
// did.
class SoundGenCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("soundgen-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Empties both streams first, so the text read afterwards belongs to this call alone. The
  // arguments are views, so the strings behind them must outlive the call; the tests keep the
  // folder name in a local for that.
  int Run(std::vector<std::string_view> args) {
    out_.str("");
    err_.str("");
    return RunSoundGen(args, out_, err_);
  }

  // A file that cannot be opened gives an empty vector, which then fails the comparison with the
  // expected bytes.
  static std::vector<std::uint8_t> Read(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
  std::ostringstream out_, err_;
};

// Click is named twice and must still give one file, with no error.
TEST_F(SoundGenCli, WritesTheNamedClipsUnderTheirMemberNames) {
  const std::string d = dir_.string();
  ASSERT_EQ(Run({"--out", d, "Click", "Hit_Miss", "Click"}), 0) << err_.str();
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    names.push_back(e.path().filename().string());
  }
  // directory_iterator promises no order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Click.wav", "Hit_Miss.wav"}));
  EXPECT_EQ(Read(dir_ / "Click.wav"), Encoded("Click"));
  EXPECT_EQ(Read(dir_ / "Hit_Miss.wav"), Encoded("Hit_Miss"));
}

TEST_F(SoundGenCli, RefusesBadArgumentsWithAReasonAndWritesNothing) {
  const std::string d = dir_.string();
  struct Case {
    std::vector<std::string_view> args;
    int code;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--out", d, "Klick"}, 2, "unknown clip 'Klick'"},
      {{"--out", d, "../Click"}, 2, "unknown clip '../Click'"},
      {{"--out"}, 2, "--out needs a folder"},
      {{"Click"}, 2, "--out is required"},
      {{"--out", d, "--loud"}, 2, "unknown option '--loud'"},
      {{"--out", d, "--complete", "Click", "Common"}, 2, "is missing from the list"},
  };
  // The folder must be absent after each run, so the tool has to check its arguments before it
  // creates anything.
  for (const Case& c : cases) {
    SCOPED_TRACE(err_.str());
    EXPECT_EQ(Run(c.args), c.code);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(dir_));
  }
}

// A plain file stands where a parent folder is needed, so creating the folder fails whatever
// rights the user has. A failure while working returns 1, bad arguments return 2.
TEST_F(SoundGenCli, ReportsAFolderThatCannotBeWritten) {
  std::filesystem::create_directories(dir_);
  const std::filesystem::path blocker = dir_ / "file";
  std::ofstream(blocker) << "x";
  const std::string d = (blocker / "Audio").string();
  EXPECT_EQ(Run({"--out", d, "Click"}), 1);
  EXPECT_NE(err_.str().find("cannot create"), std::string::npos) << err_.str();
}

// The text before the first tab must be the next type, counted from 1. An extra line would make
// at() throw, and a short list leaves the counter below 33.
TEST_F(SoundGenCli, ListsEveryClipInTypeOrder) {
  ASSERT_EQ(Run({"--list"}), 0);
  std::istringstream lines(out_.str());
  std::string line;
  int expected = 1;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.substr(0, line.find('\t')), std::to_string(expected));
    EXPECT_NE(line.find(kMembers.at(expected)), std::string::npos) << line;
    ++expected;
  }
  EXPECT_EQ(expected, 33);
}

}  // namespace
}  // namespace soundgen
