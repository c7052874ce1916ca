/*
 * Fills a dictionary far beyond its reserved room, then checks that each key is still found, that
 * a repeated key changes nothing, and that an empty key counts as a key.
 */
#include "config/TextDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace cfg {

TEST(TextDictionaryTest, KeepsTheFirstValueAndFindsEveryKeyAfterGrowing) {
  // The dictionary holds views: the texts live here.
  std::vector<std::string> keys, values;
  // Both vectors are complete before the first Add: a growing vector moves its strings, which
  // could leave stored views dangling.
  for (int i = 0; i < 1000; ++i) {
    keys.push_back("第" + std::to_string(i) + "句");
    values.push_back(keys.back() + "/en");
  }
  TextDictionary dic;
  dic.Reserve(10);  // grows well past the room it was given
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(dic.Add(keys[i], values[i]));
  EXPECT_FALSE(dic.Add(keys[7], "later"));
  EXPECT_TRUE(dic.Add("", "empty key"));
  EXPECT_EQ(dic.size(), keys.size() + 1);
  for (const std::string& k : keys) ASSERT_NE(dic.Find(k), nullptr) << k;
  EXPECT_EQ(dic.at(keys[7]), values[7]);
  EXPECT_EQ(dic.at(""), "empty key");
  EXPECT_EQ(dic.Find("第1000句"), nullptr);
  EXPECT_THROW(dic.at("没有"), std::out_of_range);
  dic.clear();
  EXPECT_TRUE(dic.empty());
  EXPECT_EQ(dic.Find(keys[0]), nullptr);
}

}  // namespace cfg
