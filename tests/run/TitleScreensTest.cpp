// The rules of the screens between runs that stand on their own: the name limit, the stars of a
// talent card, the ad reward's countdown and the dealing of a scratch card.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "core/RandomManager.h"
#include "core/RandomSource.h"
#include "run/views/CaiPiaoView.h"
#include "run/views/JudgePanel.h"
#include "run/views/SetNamePanel.h"
#include "run/views/StartPanel.h"
#include "run/views/TalentView.h"
#include "run/views/YangChengPanel.h"
#include "state/views/NoKuangItemView.h"
#include "tests/config/TableFixture.h"
#include "ui/PanelManager.h"

namespace run::testing {
namespace {

struct NameCase {
  const char* name;
  std::string text;     // what is in the field
  char32_t typed;       // one more typed character
  bool accepted;        // it fits
  std::string limited;  // the field after a paste of `text`
};

class NameLimit : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameLimit, HoldsForTypedAndPastedText) {
  const NameCase& c = GetParam();
  EXPECT_EQ(SetNamePanel::Accepts(c.text, c.typed), c.accepted);
  EXPECT_EQ(SetNamePanel::LimitName(c.text), c.limited);
  EXPECT_LE(SetNamePanel::LimitName(c.text).size(), 18u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameLimit,
    ::testing::Values(NameCase{"FiveChineseTakeASixth", "一二三四五", U'六', true, "一二三四五"},
                      NameCase{"SixChineseRefuseASeventh", "一二三四五六", U'七', false, "一二三四五六"},
                      NameCase{"EighteenLatinLetters", "abcdefghijklmnopq", U'r', true, "abcdefghijklmnopq"},
                      NameCase{"ANineteenthLetter", "abcdefghijklmnopqr", U's', false, "abcdefghijklmnopqr"},
                      NameCase{"MixedFitsALetterNotAChinese", "ab一二三四五", U'六', false, "ab一二三四五"},
                      NameCase{"MixedLastLetter", "ab一二三四五", U'c', true, "ab一二三四五"},
                      // Pasted text over the limit is cut at a whole character, never inside one.
                      NameCase{"PastedChineseCut", "一二三四五六七八", U'a', false, "一二三四五六"},
                      NameCase{"PastedLatinCut", "abcdefghijklmnopqrstuvwxyz", U'a', false, "abcdefghijklmnopqr"},
                      NameCase{"PastedCutBeforeAWideCharacter", "aaaaaaaaaaaaaaaaa一", U'a', false,
                               "aaaaaaaaaaaaaaaaa"},
                      NameCase{"EmojiIsFourBytes", "一二三四五", U'😀', false, "一二三四五"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TalentStars, StarIFromZeroShowsUpToTheRarity) {
  // Rarity 1 shows stars 0 and 1; rarity 5 all six.
  for (int rarity = 1; rarity <= 5; ++rarity)
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TalentView::StarShown(i, rarity), i <= rarity) << rarity << " " << i;
  EXPECT_TRUE(TalentView::StarShown(1, 1));
  EXPECT_FALSE(TalentView::StarShown(2, 1));
}

TEST(AdCountdown, MinutesAndSecondsWithoutLeadingZeros) {
  const std::pair<int64_t, const char*> cases[] = {{545, "9:5"}, {600, "10:0"}, {61, "1:1"},     {59, "0:59"},
                                                   {1, "0:1"},   {0, "可领取"}, {-30, "可领取"}, {3600, "60:0"}};
  for (auto [remaining, text] : cases) EXPECT_EQ(YangChengPanel::CountdownText(remaining), text) << remaining;
}

TEST(JudgeTypewriter, StepsCountCharactersNotBytes) {
  EXPECT_EQ(JudgePanel::FirstCharacters("孩子在漏雨", 0), "");
  EXPECT_EQ(JudgePanel::FirstCharacters("孩子在漏雨", 2), "孩子");
  EXPECT_EQ(JudgePanel::FirstCharacters("孩子ab", 3), "孩子a");
  EXPECT_EQ(JudgePanel::FirstCharacters("孩子", 9), "孩子");
}

TEST(ScratchCard, DealingKeepsItsInvariantsOverManySeeds) {
  for (int awardNum = 0; awardNum <= 5; ++awardNum) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
      SCOPED_TRACE(::testing::Message() << "awardNum " << awardNum << " seed " << seed);
      core::ScopedRandomSource source(std::make_shared<core::SequenceRandomSource>(seed * 7919 + awardNum));
      const CaiPiaoView::Numbers n = CaiPiaoView::Deal(awardNum);
      // Four winning numbers (five on a five-talent card), distinct, from 1 to 100.
      ASSERT_EQ(n.award.size(), static_cast<size_t>(std::max(4, awardNum)));
      EXPECT_EQ(std::set<int>(n.award.begin(), n.award.end()).size(), n.award.size());
      ASSERT_EQ(n.down.size(), 12u);
      for (size_t i = 0; i < n.down.size(); ++i) {
        const int v = n.down[i];
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 100);
        const bool winning = std::find(n.award.begin(), n.award.end(), v) != n.award.end();
        // The first awardNum covers are the winners, in order; the others never win.
        if (i < static_cast<size_t>(awardNum))
          EXPECT_EQ(v, n.award[i]);
        else
          EXPECT_FALSE(winning) << "cover " << i << " is the winning number " << v;
      }
    }
  }
}

}  // namespace
}  // namespace run::testing

namespace run::testing {
namespace {

class SetNameTest : public RunTest {};

// Text that arrives whole (a paste, a composed word) is cut like typed text; a screened word is
// refused with the panel kept, a good name is taken and not saved.
TEST_F(SetNameTest, TheLimitHoldsForWholeTextAndScreenedNamesAreRefused) {
  tables.files["tbscreening"] =
      cfg::test::Rows({cfg::test::Row("TbScreening", {{"id", "1"}, {"screeningStr", "\"管理员\""}})});
  Load();
  account->nickName = std::string("  ");
  auto& pm = ui::PanelManager::Instance();
  auto* panel = pm.OpenPanel<SetNamePanel>(pm.trans_layer3);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->noNameYet);
  panel->input->SetText("一二三四五六七八");
  EXPECT_EQ(panel->input->GetText(), "一二三四五六");
  panel->input->SetText("我是管理员");
  panel->btn_confirm->onClick.Invoke();
  EXPECT_NE(pm.GetPanel<SetNamePanel>(), nullptr) << "a screened name keeps the panel";
  EXPECT_EQ(account->nickName.value_or(""), "  ");
  panel->input->SetText("阿明");
  panel->btn_confirm->onClick.Invoke();
  EXPECT_EQ(pm.GetPanel<SetNamePanel>(), nullptr);
  EXPECT_EQ(account->nickName.value_or(""), "阿明");
  EXPECT_EQ(Saves(), 0) << "the name reaches the file with the next save";
}

}  // namespace
}  // namespace run::testing

namespace run::testing {
namespace {

class TitleTest : public RunTest {};

// The big buttons: the one under the pointer at full size with its mark, the others at 0.8;
// leaving and every opening put all back to 0.8. The coin display follows the coin slot as it
// appears and goes.
TEST_F(TitleTest, HoverScalesAndTheCoinDisplayFollowsTheSlot) {
  Load();
  auto& pm = ui::PanelManager::Instance();
  auto* title = pm.OpenPanel<StartPanel>(pm.trans_layer1);
  ASSERT_NE(title, nullptr);
  ASSERT_EQ(title->btnViewList.size(), title->btnLineList.size());
  auto scale = [](ui::OnExitBtnView* b) { return b->transform().LocalScale().x; };
  title->OnEnterBtn(title->btn_res);
  for (size_t i = 0; i < title->btnViewList.size(); ++i) {
    const bool hovered = title->btnViewList[i] == title->btn_res;
    EXPECT_FLOAT_EQ(scale(title->btnViewList[i]), hovered ? 1.0f : 0.8f);
    EXPECT_EQ(title->btnLineList[i]->ActiveSelf(), hovered);
  }
  title->OnExitBtn();
  for (size_t i = 0; i < title->btnViewList.size(); ++i) {
    EXPECT_FLOAT_EQ(scale(title->btnViewList[i]), 0.8f);
    EXPECT_FALSE(title->btnLineList[i]->ActiveSelf());
  }

  auto coinViews = [&] { return title->grid_lunHuiBi->gameObject().ChildCount(); };
  EXPECT_EQ(coinViews(), 0u);
  EXPECT_FALSE(title->grid_lunHuiBi->gameObject().ActiveSelf());
  im().GetItem(50001, 300);
  ASSERT_EQ(coinViews(), 1u);
  EXPECT_TRUE(title->grid_lunHuiBi->gameObject().ActiveSelf());
  im().LoseItem(50001, 300);
  EXPECT_EQ(coinViews(), 0u) << "a spent slot leaves the display";
  im().GetItem(50001, 50);
  ASSERT_EQ(coinViews(), 1u) << "a new slot is shown";
  auto* row = title->grid_lunHuiBi->gameObject().Child(0)->GetComponent<state::NoKuangItemView>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->data, im().FindItemBySettingId(50001));
}

}  // namespace
}  // namespace run::testing
