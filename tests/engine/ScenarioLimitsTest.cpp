// Scripts that ask for too much: counts past their type, times no run could step through,
// nesting that would overflow the stack. Each is refused with a reason before anything runs
// (the reproducers of earlier faults are in fuzz/regressions/scenario).
#include "engine/FileRead.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using engine::headless::HeadlessBackend;
using engine::headless::Scenario;

std::string Regression(const std::string& name) {
  auto text = engine::ReadWholeFile(std::string(RUINCITY_SOURCE_DIR) + "/fuzz/regressions/scenario/" + name);
  EXPECT_TRUE(text.has_value()) << name;
  return text.value_or("");
}

// A one-frame step carrying a value nested so that the script is `depth` levels deep (the
// script, its steps and the step are three).
std::string Nested(int depth) {
  std::string value = "[]";
  for (int i = 4; i < depth; ++i) value = "[" + value + "]";
  return "{\"steps\": [{\"frames\": 1, \"note\": " + value + "}]}";
}

TEST(ScenarioLimits, ScriptsThatAskForTooMuchAreRefusedBeforeAnythingRuns) {
  struct Case {
    const char* name;
    std::string script;
    const char* says;
  } cases[] = {
      {"seconds 1e300", Regression("scenario-seconds-1e300.json"), "\"seconds\" needs a number from 0 to 86400"},
      {"frames 2^32 + 1", Regression("scenario-frames-4294967297.json"), "\"frames\" needs a count from 0 to 1000000"},
      {"100000 levels deep", Regression("scenario-deep-100000-stack-overflow.json"), "nests deeper than 64 levels"},
      {"65 levels deep", Nested(65), "nests deeper than 64 levels"},
      {"negative frames", R"({"steps": [{"frames": -1}]})", "\"frames\" needs a count"},
      {"fractional frames", R"({"steps": [{"frames": 1.5}]})", "\"frames\" needs a count"},
      {"negative seconds", R"({"steps": [{"seconds": -0.5}]})", "\"seconds\" needs a number"},
      {"a drag of 2^31 frames", R"({"steps": [{"drag": [[0, 0], [10, 10]], "frames": 2147483648}]})",
       "\"frames\" of a drag needs a count from 0 to 10000"},
      {"a point past any screen", R"({"steps": [{"clickAt": [1e300, 5]}]})", "\"clickAt\" needs [x, y]"},
      {"a screen of 1e10", R"({"screen": [1e10, 720], "steps": []})", "\"screen\" must be [width, height]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend backend;
    Scenario scenario(backend);
    auto result = scenario.RunText(c.script);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find(c.says), std::string::npos) << result.errors[0];
    EXPECT_EQ(backend.GetEngine().GetTime().FrameCount(), 0) << "nothing ran";
    EXPECT_FALSE(result.ToJson().dump().empty());
  }
  // At the limits themselves the steps run.
  HeadlessBackend backend;
  Scenario scenario(backend);
  auto result = scenario.RunText(Nested(64));
  EXPECT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
  EXPECT_EQ(backend.GetEngine().GetTime().FrameCount(), 1);
  // The backend refuses such a time by itself too.
  HeadlessBackend direct;
  direct.AdvanceSeconds(1e300);
  direct.AdvanceSeconds(std::numeric_limits<double>::infinity());
  EXPECT_EQ(direct.GetEngine().GetTime().FrameCount(), 0);
}

}  // namespace
