// The outside links open through the engine platform; an address left empty opens nothing.
#include "tests/engine/TestLog.h"
#include "tests/ui/UiWorld.h"
#include "ui/URLManager.h"

#include <gtest/gtest.h>

namespace {

// Both methods are called first without addresses, where each must log its own message and open
// nothing, and then with them.
TEST(URLManager, OpensEachAddressThroughThePlatformAndNothingForAnEmptyOne) {
  uitest::UiWorld w;
  enginetest::LogCapture log(engine::log::Level::Info);
  auto& urls = ui::URLManager::Instance();
  // A reference to the platform's list, so the later check sees the links opened in between.
  auto& opened = w.backend.Platform().openedUrls;

  urls.AddQQGroup();
  urls.GoToSteam();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.Count("no address is set for the players' group"), 1);
  EXPECT_EQ(log.Count("no address is set for the store page"), 1);

  const std::string group = "https://qm.qq.example/cgi-bin/qm/qr?_wv=1027&k=abc&authKey=def&noverify=0";
  urls.SetAddresses(group, "https://store.example.com/app/1");
  // Called in the opposite order to the arguments above, so swapped addresses would fail the
  // comparison.
  urls.GoToSteam();
  urls.AddQQGroup();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/app/1", group}));
  EXPECT_EQ(log.Count("authKey"), 0) << "the group link's keys stay out of the log";
}

}  // namespace
