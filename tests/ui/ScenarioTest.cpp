// A confirmation driven like a player: open it, press its buttons by path, see which callback ran.
#include "tests/ui/UiWorld.h"

#include "engine/headless/Scenario.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(ConfirmationScenario, ButtonsPressedByPathRunTheirCallbacks) {
  uitest::UiWorld w;
  std::vector<std::string> ran;
  engine::headless::Scenario scenario(w.backend);
  // {"confirm": "text"} opens a confirmation whose buttons note what ran.
  scenario.AddStep("confirm", [&](engine::headless::HeadlessBackend&, const nlohmann::json& step) -> std::string {
    w.pm().OpenCommonHint(
        step["confirm"].get<std::string>(), [&] { ran.push_back("ok"); }, [&] { ran.push_back("cancel"); }, "卖掉", "");
    return "";
  });
  const char* hint = "Canvas/Panel/Layer4/CommonHintPanel";
  auto script = nlohmann::json::parse(R"({
    "steps": [
      {"confirm": "确定要卖掉吗？"},
      {"frames": 1},
      {"expect": {"path": "Canvas/Panel/Layer4/CommonHintPanel/Content/Txt_Content", "text": "确定要卖掉吗？"}},
      {"expect": {"path": "Canvas/Panel/Layer4/CommonHintPanel/Content/ConfirmRow/Btn_Ok/Label", "text": "卖掉"}},
      {"expect": {"path": "Canvas/Panel/Layer4/CommonHintPanel/Content/ConfirmRow/Btn_Cancel/Label", "text": "取消"}},
      {"click": "Canvas/Panel/Layer4/CommonHintPanel/Content/ConfirmRow/Btn_Cancel"},
      {"expectMissing": "Canvas/Panel/Layer4/CommonHintPanel"},
      {"confirm": "再问一次"},
      {"frames": 1},
      {"dump": "confirmation"},
      {"click": "Canvas/Panel/Layer4/CommonHintPanel/Content/ConfirmRow/Btn_Ok"}
    ]})");
  auto result = scenario.Run(script);
  for (auto& e : result.errors) ADD_FAILURE() << e;
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "ok"}));
  EXPECT_TRUE(w.pm().OpenPanels().empty());
  EXPECT_EQ(w.backend.Find(hint), nullptr);  // back in the pool, under the pool's object
  ASSERT_EQ(result.dumps.size(), 1u);
  EXPECT_NE(result.dumps[0].dump().find("再问一次"), std::string::npos);
}

}  // namespace
