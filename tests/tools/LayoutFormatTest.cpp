#include <gtest/gtest.h>

#include <string>

#include "tools/layoutfmt/LayoutFormat.h"

namespace layoutfmt {
namespace {

// Short arrays and objects stay on one line, a node's children each take their own, keys keep
// their written order and Chinese text stays as it is; a formatted file formats to itself.
TEST(LayoutFormat, WritesOneCanonicalForm) {
  const std::string messy = R"({"rect":{"size":[ 800,
     440 ]},"name":"Content","components":[{"type":"Text","text":"设置","fontSize":44}],
     "children":[{"name":"A"},{"name":"B","children":[{"name":"C"}]}]})";
  auto out = Format(messy);
  ASSERT_TRUE(out);
  EXPECT_EQ(*out,
            "{\n"
            "  \"rect\": {\"size\": [800, 440]},\n"
            "  \"name\": \"Content\",\n"
            "  \"components\": [{\"type\": \"Text\", \"text\": \"设置\", \"fontSize\": 44}],\n"
            "  \"children\": [\n"
            "    {\"name\": \"A\"},\n"
            "    {\n"
            "      \"name\": \"B\",\n"
            "      \"children\": [\n"
            "        {\"name\": \"C\"}\n"
            "      ]\n"
            "    }\n"
            "  ]\n"
            "}\n");
  EXPECT_EQ(Format(*out), out);
}

TEST(LayoutFormat, LongValuesOpenUpAndBadJsonIsRefused) {
  std::string longText(kLineWidth, 'x');
  auto out = Format(R"({"components": [{"type": "Text", "text": ")" + longText + R"("}, {"type": "Button"}]})");
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, "{\n  \"components\": [\n    {\n      \"type\": \"Text\",\n      \"text\": \"" + longText +
                      "\"\n    },\n    {\"type\": \"Button\"}\n  ]\n}\n");
  // A line of Chinese is measured in characters, not bytes: 36 characters (108 bytes) fit.
  auto wide = Format(R"({"a": {"text": "废城人生废城人生废城人生废城人生废城人生废城人生废城人生废城人生废城人生"}})");
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->find('\n'), wide->size() - 1) << *wide;
  std::string error;
  EXPECT_FALSE(Format("{\"a\": ", &error));
  EXPECT_EQ(error, "not valid JSON");
}

}  // namespace
}  // namespace layoutfmt
