// Dialog cells: speaker-tagged scripts, their comma-joined parts and plain line lists.
#include <gtest/gtest.h>

#include "config/readers/StoryScript.h"

namespace cfg::readers {
namespace {

// "$" separates lines and "|" the fields of a line. A line without a third field gets an empty
// background, and an empty or blank cell is a script without lines, not an error.
TEST(StoryScriptTest, LinesKeepSpeakerTextAndOptionalBackground) {
  auto script = ReadStoryScript("1|你好。$2|嗯。|BaseUI/bg_2$3|风吹过。");
  ASSERT_TRUE(script) << script.error();
  const std::vector<StoryLine> expected = {{"1", "你好。", ""}, {"2", "嗯。", "BaseUI/bg_2"}, {"3", "风吹过。", ""}};
  EXPECT_EQ(script->lines, expected);
  EXPECT_TRUE(ReadStoryScript("")->Empty());
  EXPECT_TRUE(ReadStoryScript(" ")->Empty());
}

TEST(StoryScriptTest, MalformedLinesFailNamingTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"1|你好。$没有说话人", "line 2 \"没有说话人\": needs speaker|text"},
      {"1|", "line 1 \"1|\": has no text"},
      {"|你好。", "line 1 \"|你好。\": has no speaker"},
      {"1|a|b|c", "line 1 \"1|a|b|c\": has more than speaker|text|background"},
      {"1|a|", "line 1 \"1|a|\": has an empty background"},
      {"1|a$", "line 2 \"\": needs speaker|text"},
  };
  for (const auto& [cell, error] : cases) {
    auto script = ReadStoryScript(cell);
    ASSERT_FALSE(script) << cell;
    EXPECT_EQ(script.error(), error);
  }
}

// Commas split the cell into parts before each is read as a script, so the sample gives one part
// of two lines and one of a single line. An empty cell has no parts, but a trailing comma makes an
// empty part and fails.
TEST(StoryScriptTest, PartsAreJoinedByCommas) {
  auto parts = ReadStoryScriptParts("2|走吧。$1|好。,1|我不去。");
  ASSERT_TRUE(parts) << parts.error();
  ASSERT_EQ(parts->size(), 2u);
  EXPECT_EQ((*parts)[0].lines.size(), 2u);
  EXPECT_EQ((*parts)[1].lines[0].text, "我不去。");
  EXPECT_TRUE(ReadStoryScriptParts("")->empty());
  EXPECT_EQ(ReadStoryScriptParts("2|走吧。,").error(), "part 2, is empty");
  EXPECT_EQ(ReadStoryScriptParts("2|走吧。,1").error(), "part 2, line 1 \"1\": needs speaker|text");
}

// Without speakers, "|" separates the lines and "$" the parts, so "a|b$c" is {a, b} and {c}.
TEST(StoryScriptTest, PlainLinesAndTheirParts) {
  EXPECT_EQ(*ReadTextLines("有人吗？|好冷……"), (std::vector<std::string>{"有人吗？", "好冷……"}));
  EXPECT_TRUE(ReadTextLines("")->empty());
  EXPECT_EQ(ReadTextLines("有人吗？||好冷").error(), "line 2 is empty");

  auto parts = ReadTextLineParts("a|b$c");
  ASSERT_TRUE(parts);
  EXPECT_EQ(*parts, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
  EXPECT_EQ(ReadTextLineParts("a$").error(), "part 2, is empty");
  EXPECT_EQ(ReadTextLineParts("a$b|").error(), "part 2, line 2 is empty");
}

}  // namespace
}  // namespace cfg::readers
