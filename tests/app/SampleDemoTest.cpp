// The sample screen from the shipped content: its button plays the click at the slider's volume
// and counts; it reports a missing layout instead of failing later.
#include "app/SampleDemo.h"

#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleDemoTest, ButtonPlaysTheClickAtTheSliderVolume) {
  engine::headless::HeadlessOptions o;
  o.dataDir = std::string(RUINCITY_SOURCE_DIR) + "/content";
  engine::headless::HeadlessBackend b(o);
  std::string error;
  ASSERT_TRUE(app::SetUpSampleDemo(b.GetEngine(), &error)) << error;
  b.StepFrame();
  auto* slider = b.Find("Canvas/SampleDemo/Content/Volume")->GetComponent<engine::Slider>();
  slider->SetValue(0.25f);
  ASSERT_TRUE(b.ClickPath("Canvas/SampleDemo/Content/Play"));
  ASSERT_TRUE(b.ClickPath("Canvas/SampleDemo/Content/Play"));
  std::vector<engine::headless::SoundRecord> shots;
  for (auto& r : b.Audio().Log())
    if (r.what == "oneshot") shots.push_back(r);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].clip, "Audio/SampleClick");
  EXPECT_FLOAT_EQ(shots[0].value, 0.25f);
  EXPECT_EQ(b.Find("Canvas/SampleDemo/Content/Count")->GetComponent<engine::Text>()->GetText(), "2");
  // The texts the window shows, Chinese and English.
  auto title = b.Find("Canvas/SampleDemo/Content/Title")->GetComponent<engine::Text>()->GetText();
  EXPECT_NE(title.find("示例"), std::string::npos);
  EXPECT_NE(title.find("Sample"), std::string::npos);
}

TEST(SampleDemoTest, MissingLayoutIsAClearError) {
  engine::headless::HeadlessBackend b;  // no data folder
  std::string error;
  EXPECT_FALSE(app::SetUpSampleDemo(b.GetEngine(), &error));
  EXPECT_NE(error.find("UIPanel/SampleDemo"), std::string::npos);
}

}  // namespace
