// The generic panels on their real layouts (content/UIPanel).
#include "tests/engine/TestLog.h"
#include "tests/ui/UiWorld.h"

#include "core/LanguageUtil.h"

#include "core/RandomManager.h"
#include "engine/Text.h"
#include "ui/BlackMaskPanel.h"
#include "ui/ButtonCaption.h"
#include "ui/CommonHintPanel.h"
#include "ui/FakeLoadingPanel.h"
#include "ui/FloatWindowPanel.h"
#include "ui/NoMaskTipsPanel.h"
#include "ui/OnlyOkHintPanel.h"
#include "ui/SingleTongZhiView.h"
#include "ui/TipsPanel.h"
#include "ui/TongZhiPanel.h"

#include <gtest/gtest.h>

namespace {

using core::BoxedArray;
using ui::TongZhiType;

// Checks what the generic panels show, when they close and in which order they run their
// callbacks. A test opens a panel through the world's panel manager, fetches the instance, then
// moves time on with Step or clicks, and reads texts, alpha, queues and the list of open panels.
// Time passes in steps of chosen length, so the expected moments are sums of those steps. The test
// framework builds a new fixture, and with it a new world, for each test. Pointers to panels are
// fetched again after a close, because the next opening may use another instance.
class Generic : public ::testing::Test {
 protected:
  uitest::UiWorld w;
};

TEST_F(Generic, HintCaptionsDefaultOrGoThroughTheLanguageLookup) {
  // A lookup that knows a single word and hands back anything else unchanged, so the test can tell
  // a translated caption from one that merely passed through.
  core::LanguageUtil::GetLinks().findLanguage = [](const std::string& s, bool) {
    return s == "使用" ? std::string("Use") : s;
  };
  w.pm().OpenCommonHint("要吃吗？");
  auto* hint = w.pm().GetPanel<ui::CommonHintPanel>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->txt_content->GetText(), "要吃吗？");
  EXPECT_EQ(ui::ButtonCaption(hint->btn_ok)->GetText(), "确定");
  EXPECT_EQ(ui::ButtonCaption(hint->btn_cancel)->GetText(), "取消");
  // Closes the first hint, so that GetPanel below can find just the second one.
  hint->OnCancelClick();

  // The content holds a backslash followed by the letter n, not a line break; the panel has to
  // turn the pair into a real one. Captions passed here replace the defaults.
  w.pm().OpenCommonHint("第一行\\n第二行", {}, {}, "使用", "不用");
  hint = w.pm().GetPanel<ui::CommonHintPanel>();
  EXPECT_EQ(hint->txt_content->GetText(), "第一行\n第二行");
  EXPECT_EQ(ui::ButtonCaption(hint->btn_ok)->GetText(), "Use");
  EXPECT_EQ(ui::ButtonCaption(hint->btn_cancel)->GetText(), "不用");
  hint->OnOkClick();

  w.pm().OpenOnlyOkHint("钱不够");
  auto* ok = w.pm().GetPanel<ui::OnlyOkHintPanel>();
  EXPECT_EQ(ui::ButtonCaption(ok->btn_ok)->GetText(), "确定");
}

// The message treats an OK caption of white space only as none; the confirmation only an empty
// one (its Cancel caption too).
TEST_F(Generic, HintCaptionOfOnlySpacesIsBlankForTheMessageOnly) {
  struct Case {
    std::string caption, message, confirmation;
  };
  // The columns are the caption, the message's expected OK text and the confirmation's. Three
  // spaces become the default in the message but stay three spaces in the confirmation, and a
  // caption with a visible character keeps its outer spaces in both.
  for (const Case& c : {Case{"", "确定", "确定"}, Case{"   ", "确定", "   "}, Case{"\t \n", "确定", "\t \n"},
                        Case{" 好 ", " 好 ", " 好 "}}) {
    ui::HintData d;
    d.content = "内容";
    d.str_okBtn = c.caption;
    d.str_cancelBtn = c.caption;
    // Both panels are built from the same data and are open together, so a difference between them
    // comes from the panel's own rule.
    auto* only = w.pm().OpenPanel<ui::OnlyOkHintPanel>(w.pm().trans_layer4, {d});
    auto* common = w.pm().OpenPanel<ui::CommonHintPanel>(w.pm().trans_layer4, {d});
    ASSERT_NE(only, nullptr);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(ui::ButtonCaption(only->btn_ok)->GetText(), c.message) << "[" << c.caption << "]";
    EXPECT_EQ(ui::ButtonCaption(common->btn_ok)->GetText(), c.confirmation) << "[" << c.caption << "]";
    EXPECT_EQ(ui::ButtonCaption(common->btn_cancel)->GetText(), c.caption.empty() ? "取消" : c.caption);
    // Each panel is closed through its own handler; the check after the loop would find one that
    // stayed open.
    only->OnOkClick();
    common->OnCancelClick();
  }
  EXPECT_TRUE(w.pm().OpenPanels().empty());
}

TEST_F(Generic, HintCallbackRunsBeforeTheCloseAndAnotherHintIsANewInstance) {
  ui::PanelBase* inner = nullptr;
  bool openWhileCallback = false;
  w.pm().OpenOnlyOkHint("A", [&] {
    // Records whether the first hint is still open while its callback runs. As it has not been
    // closed yet, it cannot be reused for the second hint, which therefore needs another instance.
    openWhileCallback = w.pm().GetPanel<ui::OnlyOkHintPanel>() != nullptr;
    w.pm().OpenOnlyOkHint("B");
  });
  auto* first = w.pm().GetPanel<ui::OnlyOkHintPanel>();
  first->btn_ok->Click();
  EXPECT_TRUE(openWhileCallback);
  inner = w.pm().GetPanel<ui::OnlyOkHintPanel>();
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner, first);
  // The first hint closes after its callback, and that close must not take the new one with it:
  // exactly one panel is left.
  EXPECT_EQ(w.pm().OpenPanels().size(), 1u);
}

TEST_F(Generic, FloatWindowShowsFadesAndClosesOnFrameTime) {
  ui::UiHooks::Get().deTimeBlock();  // a held game clock does not matter
  w.pm().OpenFloatWindow("钱不够");
  auto* fw = w.pm().GetPanel<ui::FloatWindowPanel>();
  ASSERT_NE(fw, nullptr);
  EXPECT_EQ(fw->txt_content->GetText(), "钱不够");
  w.Step(0.1f, 4);  // 0.4 s: still fully shown
  EXPECT_FLOAT_EQ(fw->txt_content->Alpha(), 1.f);
  w.Step(0.1f, 4);  // 0.8 s: fading
  EXPECT_LT(fw->txt_content->Alpha(), 1.f);
  EXPECT_GT(fw->txt_content->Alpha(), 0.f);
  // At 0.8 s the window is partly faded but must still be open, so fading and closing are checked
  // as separate moments.
  ASSERT_NE(w.pm().GetPanel<ui::FloatWindowPanel>(), nullptr);
  w.Step(0.1f, 3);  // 1.1 s: closed
  EXPECT_EQ(w.pm().GetPanel<ui::FloatWindowPanel>(), nullptr);

  // Two in a row are on screen together; a reused instance starts opaque.
  w.pm().OpenFloatWindow("一");
  w.pm().OpenFloatWindow("二");
  EXPECT_EQ(w.pm().OpenPanels().size(), 2u);
  EXPECT_FLOAT_EQ(w.pm().GetPanel<ui::FloatWindowPanel>()->txt_content->Alpha(), 1.f);
}

// Closed early and shown again at once (the one pooled instance comes back in the same frame), a
// toast runs its own full time: the earlier showing's timer neither fades nor closes it.
TEST_F(Generic, FloatWindowShownAgainKeepsItsOwnTime) {
  ui::UiHooks::Get().deTimeBlock();
  w.pm().OpenFloatWindow("三");
  w.Step(0.1f, 3);
  // Returns the instance to the pool before its 1.1 s are over, so the next opening gets the same
  // object while the old showing's timer could still be pending.
  w.pm().CloseAllPanel(w.pm().trans_layer4);
  w.pm().OpenFloatWindow("四");
  w.Step(0.1f, 3);  // 0.6 s after the first: its fade would have begun
  auto* again = w.pm().GetPanel<ui::FloatWindowPanel>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->txt_content->GetText(), "四");
  EXPECT_FLOAT_EQ(again->txt_content->Alpha(), 1.f);
  // 0.3 + 0.3 + 0.5 s is 1.1 s since the first toast but 0.8 s since the second, so the second is
  // still within its own time.
  w.Step(0.1f, 5);  // 1.1 s after the first: it would have been closed
  EXPECT_NE(w.pm().GetPanel<ui::FloatWindowPanel>(), nullptr) << "closed by the timer of the toast before it";
}

TEST_F(Generic, NoticesShowEightAtOnceAndTheRestInPostingOrder) {
  // Ten notices against eight places: 0 to 7 are shown, 8 and 9 wait.
  for (int i = 0; i < 10; ++i) w.pm().AddTongZhi({TongZhiType::Common, "通知" + std::to_string(i)});
  ui::TongZhiPanel* tz = w.pm().tongZhiPanel.Get();
  ASSERT_NE(tz, nullptr);
  EXPECT_EQ(w.pm().OpenPanels().size(), 1u);  // one panel, fed ten times
  EXPECT_EQ(tz->tongZhiViewList.size(), 8u);
  // The type, the content and the item of a waiting notice are in three parallel lists, which must
  // have the same length at any time or entries get mixed up.
  EXPECT_EQ(tz->readyToShowTypeList.size(), 2u);
  EXPECT_EQ(tz->readyToShowContentList.size(), 2u);
  EXPECT_EQ(tz->readyToShowItemList.size(), 2u);

  // 0.25 has an exact binary form, so twelve steps add up to exactly 3 s and the limit is not
  // missed by rounding.
  w.Step(0.25f, 11);  // 2.75 s
  EXPECT_EQ(tz->readyToShowContentList.size(), 2u);
  w.Step(0.25f, 1);  // 3 s: the first eight close, the waiting two show in order
  ASSERT_EQ(tz->tongZhiViewList.size(), 2u);
  EXPECT_TRUE(tz->readyToShowTypeList.empty());
  EXPECT_EQ(tz->tongZhiViewList[0]->txt->GetText(), "通知8");
  EXPECT_EQ(tz->tongZhiViewList[1]->txt->GetText(), "通知9");
  EXPECT_EQ(tz->trans_grid->gameObject().ChildCount(), 2u);
  // The two late notices get a full 3 s of their own, counted from when they appeared.
  w.Step(0.25f, 12);
  EXPECT_TRUE(tz->tongZhiViewList.empty());
  EXPECT_EQ(w.pm().tongZhiPanel.Get(), tz);  // the notice panel stays open
}

TEST_F(Generic, NoticeQueuesStayInStepWithTheirItems) {
  // Fills the eight visible places so that the three notices that follow are forced into the
  // queues.
  for (int i = 0; i < 8; ++i) w.pm().AddTongZhi({TongZhiType::Common, std::string("占位")});
  w.pm().AddTongZhi({TongZhiType::Consume, std::string(), ui::ConsumeNotice{"icon/item/10001", "钱", 5}});
  w.pm().AddTongZhi({TongZhiType::Common, std::string("文字")});
  w.pm().AddTongZhi({TongZhiType::Consume, std::string(), ui::ConsumeNotice{"icon/item/10001", "钱", -3}});
  ui::TongZhiPanel* tz = w.pm().tongZhiPanel.Get();
  ASSERT_EQ(tz->readyToShowItemList.size(), 3u);
  EXPECT_TRUE(tz->readyToShowItemList[0].HasValue());
  // A plain text notice still adds an empty item. Without it, the item of the third notice would
  // move up to index 1 and be paired with the text.
  EXPECT_FALSE(tz->readyToShowItemList[1].HasValue());
  w.Step(0.25f, 12);
  ASSERT_EQ(tz->tongZhiViewList.size(), 3u);
  ui::SingleTongZhiView* gain = tz->tongZhiViewList[0].Get();
  EXPECT_EQ(gain->tongZhiType, TongZhiType::Consume);
  EXPECT_EQ(gain->txt->GetText(), "获得");
  EXPECT_EQ(gain->txt_consumeNumTxt->GetText(), "钱+5");
  EXPECT_EQ(gain->img_consumeIcon->SpritePath(), "icon/item/10001");
  // The view shows one of its two parts depending on the notice's type, so the common part has to
  // be off for an item.
  EXPECT_TRUE(gain->trans_consume->gameObject().ActiveSelf());
  EXPECT_FALSE(gain->trans_common->gameObject().ActiveSelf());
  EXPECT_EQ(tz->tongZhiViewList[1]->txt->GetText(), "文字");
  ui::SingleTongZhiView* loss = tz->tongZhiViewList[2].Get();
  EXPECT_EQ(loss->txt->GetText(), "失去");
  EXPECT_EQ(loss->txt_consumeNumTxt->GetText(), "钱-3");
}

TEST_F(Generic, ConsumeToastWordsAndBigCounts) {
  struct Row {
    int64_t num;
    const char* word;
    const char* line;
  };
  // Zero takes the word for a loss and has no sign. Large counts are given in units of ten
  // thousand and cut, not rounded, to two decimals: 123456 / 10000 = 12.3456, shown as 12.34.
  for (Row r : {Row{5, "获得", "木头+5"}, Row{-3, "失去", "木头-3"}, Row{0, "失去", "木头0"},
                Row{123456, "获得", "木头+12.34万"}}) {
    auto* v = w.pm().OpenSingle<ui::SingleTongZhiView>(
        w.pm().trans_layer4, {TongZhiType::Consume, std::string(), ui::ConsumeNotice{"icon/item/1", "木头", r.num}});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->txt->GetText(), r.word) << r.num;
    EXPECT_EQ(v->txt_consumeNumTxt->GetText(), r.line) << r.num;
    w.pm().CloseSingle(v);
  }
}

TEST_F(Generic, ClosedNoticePanelIsForgottenAndItsQueuesEmptied) {
  // Nine notices leave one waiting, so closing the panel has both visible notices and a queue to
  // clear.
  for (int i = 0; i < 9; ++i) w.pm().AddTongZhi({TongZhiType::Common, std::string("x")});
  ui::TongZhiPanel* tz = w.pm().tongZhiPanel.Get();
  w.pm().ClosePanel(tz);
  EXPECT_EQ(w.pm().tongZhiPanel.Get(), nullptr);
  // The closed instance is still there to be read, because closing puts a panel back in the pool
  // and does not destroy it.
  EXPECT_TRUE(tz->readyToShowTypeList.empty());
  EXPECT_TRUE(tz->tongZhiViewList.empty());
  w.pm().AddTongZhi({TongZhiType::Common, std::string("y")});
  ASSERT_NE(w.pm().tongZhiPanel.Get(), nullptr);
  // A count of one shows that the new panel holds the new notice and nothing left over from the
  // earlier ones.
  EXPECT_EQ(w.pm().tongZhiPanel->tongZhiViewList.size(), 1u);
}

TEST_F(Generic, PingPongMaskRunsTheMiddleActionWhileBlackAndClosesAtHalfASecond) {
  std::vector<std::string> order;
  w.pm().PingPongBlackMask([&] { order.push_back("middle"); }, [&] { order.push_back("after"); });
  auto* mask = w.pm().GetPanel<ui::BlackMaskPanel>();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->gameObject().Parent(), &w.pm().trans_layer3->gameObject());
  // 0.2 s is just short of the middle action, yet the mask is already partly visible.
  w.Step(0.1f, 2);
  EXPECT_TRUE(order.empty());
  EXPECT_GT(mask->img->Alpha(), 0.f);
  w.Step(0.05f, 1);  // 0.25 s
  EXPECT_EQ(order, (std::vector<std::string>{"middle"}));
  // 0.25 + 4 x 0.05 = 0.45 s, one step before the end, so the next step pins the close to 0.5 s.
  w.Step(0.05f, 4);  // 0.45 s
  EXPECT_NE(w.pm().GetPanel<ui::BlackMaskPanel>(), nullptr);
  w.Step(0.05f, 1);  // 0.5 s
  EXPECT_EQ(order, (std::vector<std::string>{"middle", "after"}));
  EXPECT_EQ(w.pm().GetPanel<ui::BlackMaskPanel>(), nullptr);
}

TEST_F(Generic, PingPongMaskWithOneLongFrameRunsTheMiddleThenCloses) {
  // Raises the limit on the length of a frame above 0.8 s, so that the long step below arrives
  // uncut.
  w.engine().GetTime().SetMaximumDeltaTime(2);
  std::vector<std::string> order;
  w.pm().PingPongBlackMask([&] { order.push_back("middle"); }, [&] { order.push_back("after"); });
  // This one frame passes both the 0.25 s and the 0.5 s mark, and the middle action must still
  // come first and not be skipped.
  w.Step(0.8f);
  EXPECT_EQ(order, (std::vector<std::string>{"middle", "after"}));
  EXPECT_EQ(w.pm().GetPanel<ui::BlackMaskPanel>(), nullptr);
}

TEST_F(Generic, ASecondMaskRequestRunsAfterTheOpenOne) {
  std::vector<std::string> order;
  w.pm().PingPongBlackMask([&] { order.push_back("first"); });
  w.Step(0.1f);
  // Asked for 0.1 s into the first mask. The request waits, so the count below stays at one panel
  // and neither middle action is lost.
  w.pm().PingPongBlackMask([&] { order.push_back("second"); }, [&] { order.push_back("second closed"); });
  EXPECT_EQ(w.pm().OpenPanels().size(), 1u);
  // A full second more, enough for the rest of the first mask and the half second of the second.
  w.Step(0.05f, 20);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "second closed"}));
  EXPECT_EQ(w.pm().GetPanel<ui::BlackMaskPanel>(), nullptr);
}

TEST_F(Generic, MiddleActionThatClearsTheLayerEndsTheMaskWithoutItsCloseAction) {
  bool after = false;
  // The mask itself is on layer 3, so its own middle action closes it. The second step goes past
  // the 0.5 s mark, where the close action would have run if the mask's timing had gone on.
  w.pm().PingPongBlackMask([&] { w.pm().ClearLayer3Panel(); }, [&] { after = true; });
  w.Step(0.3f);
  w.Step(0.3f);
  EXPECT_FALSE(after);
  EXPECT_EQ(w.pm().GetPanel<ui::BlackMaskPanel>(), nullptr);
}

TEST_F(Generic, FakeLoadingWaitsItsDrawnTime) {
  // The drawn numbers are tenths of a second: 1 gives 0.1 s and 24 gives 2.4 s. The source must be
  // in place before the calls below, which draw in this order.
  core::ScopedRandomSource scripted(std::make_shared<core::ScriptedRandomSource>(std::vector<int64_t>{1, 24}));
  int done = 0;
  w.pm().FakeLoading([&] { ++done; });      // 0.1 s
  // The two callbacks add 1 and 10, so the total tells which of them has run: 1 after the first,
  // 11 after both.
  w.pm().FakeLoading([&] { done += 10; });  // 2.4 s: its own instance
  EXPECT_EQ(w.pm().OpenPanels().size(), 2u);
  w.Step(0.05f);
  EXPECT_EQ(done, 0);
  w.Step(0.05f);
  EXPECT_EQ(done, 1);
  // 0.1 + 9 x 0.25 = 2.35 s, just before the second panel's time is up.
  w.Step(0.25f, 9);  // 2.35 s
  EXPECT_EQ(done, 1);
  w.Step(0.1f);  // 2.45 s
  EXPECT_EQ(done, 11);
  EXPECT_TRUE(w.pm().OpenPanels().empty());
}

// Tips: the box's anchor point is the middle of its top edge.
TEST_F(Generic, TipsStayInsideTheView) {
  engine::Rect view = w.pm().ViewRect();
  struct Case {
    engine::Vec2 at;
    const char* what;
  };
  // The points lie near or beyond a border, so an unmoved box would stick out. Five units from the
  // right border, for example, nearly half of the box would be off the view.
  for (Case c : {Case{{view.xMax() - 5, 500}, "right"}, Case{{view.xMin() + 5, 500}, "left"},
                 Case{{900, view.yMax() + 40}, "top"}, Case{{900, view.yMin() + 10}, "bottom"}}) {
    auto* tip = w.pm().OpenPanel<ui::TipsPanel>(w.pm().trans_layer3, {std::string("一段说明"), c.at});
    ASSERT_NE(tip, nullptr);
    // As used below, corner 0 gives the bottom, corner 1 the left side and the top, and corner 2
    // the right side.
    engine::Vec2 k[4];
    tip->trans_content->GetWorldCorners(k);
    EXPECT_GE(k[1].x, view.xMin() - 0.01f) << c.what;
    EXPECT_LE(k[2].x, view.xMax() + 0.01f) << c.what;
    EXPECT_LE(k[1].y, view.yMax() + 0.01f) << c.what;
    EXPECT_GE(k[0].y, view.yMin() - 0.01f) << c.what;
    std::string w_ = c.what;
    // Being inside the view is not enough: the box must touch the border it was pushed back from,
    // which shows that it was moved no further than needed.
    if (w_ == "right") {
      EXPECT_NEAR(k[2].x, view.xMax(), 0.01f);
    }
    if (w_ == "left") {
      EXPECT_NEAR(k[1].x, view.xMin(), 0.01f);
    }
    if (w_ == "top") {
      EXPECT_NEAR(k[1].y, view.yMax(), 0.01f);
    }
    if (w_ == "bottom") {
      EXPECT_NEAR(k[0].y, view.yMin(), 0.01f);
    }
    w.pm().ClosePanel(tip);
  }
}

TEST_F(Generic, TipTallerThanTheViewSitsOnTheBottomBorder) {
  std::string lines;
  // Sixty lines make the box taller than the view, so it cannot fit both borders; the check on
  // myHeight below confirms that the case really occurs.
  for (int i = 0; i < 60; ++i) lines += "很长的一行说明\\n";
  auto* tip = w.pm().OpenPanel<ui::NoMaskTipsPanel>(w.pm().trans_layer3, {lines, engine::Vec2{900, 500}});
  ASSERT_NE(tip, nullptr);
  engine::Rect view = w.pm().ViewRect();
  EXPECT_GT(tip->myHeight, view.height);
  engine::Vec2 k[4];
  tip->trans_content->GetWorldCorners(k);
  // When both borders cannot be kept, the bottom one wins and the top of the box runs past the
  // view.
  EXPECT_NEAR(k[0].y, view.yMin(), 0.01f);
}

TEST_F(Generic, TipSizesToItsText) {
  auto* tip =
      w.pm().OpenPanel<ui::TipsPanel>(w.pm().trans_layer3, {std::string("一\\n二\\n三"), engine::Vec2{900, 800}});
  // The box is the height of its three lines plus a fixed 21 units, so the text must be measured
  // before the box is sized.
  EXPECT_NEAR(tip->trans_content->Height(), tip->txt_des->PreferredHeight() + 21, 0.01f);
}

TEST_F(Generic, TipClosesOnAReleaseOutsideItsBoxAndPressesTheButtonBelow) {
  int pressed = 0;
  w.pm().OpenCommonHint("下面的提示", [&] { ++pressed; });
  auto* hint = w.pm().GetPanel<ui::CommonHintPanel>();
  // Runs a frame before the button's bounds are read for the click position.
  w.Frames(1);
  engine::Vec2 okPoint = hint->btn_ok->transform().WorldBounds().Center();
  // The tip opens on layer 3, under the hint: put it on layer 4 so the hint's OK is below it.
  auto* tip = w.pm().OpenPanel<ui::TipsPanel>(w.pm().trans_layer4, {std::string("说明"), engine::Vec2{300, 1000}});
  ASSERT_NE(tip, nullptr);
  w.Frames(1);
  // A release inside the box keeps it.
  w.backend.ClickAt(tip->trans_content->WorldBounds().Center());
  EXPECT_NE(w.pm().GetPanel<ui::TipsPanel>(), nullptr);
  // A release on the OK button below the tip's mask: the tip closes and the button is pressed.
  w.backend.ClickAt(okPoint);
  EXPECT_EQ(w.pm().GetPanel<ui::TipsPanel>(), nullptr);
  // The one release does both jobs, and the button's action must run exactly once.
  EXPECT_EQ(pressed, 1);
}

}  // namespace
