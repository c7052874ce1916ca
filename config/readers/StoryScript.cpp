/*
 * Splits dialog cells into lines, either tagged with a speaker or plain, and into parts that each
 * hold such lines. The part readers cut the cell at the outer separator and pass each piece to the
 * same line reader that serves a whole cell, along with a "part N, " prefix for its messages.
 * Blank cells give an empty result, but a blank piece inside a filled cell fails.
 */
#include "config/readers/StoryScript.h"

#include "config/readers/CfgCells.h"

namespace cfg::readers {

namespace {

// Accepts two or three values per line and stops at the first bad line, dropping those already
// read. Speaker codes are not checked against StorySpeaker, since other codes are valid and mean
// the remaining speaker.
CellRead<StoryScript> ReadScript(std::string_view cell, const std::string& where) {
  StoryScript script;
  if (IsBlank(cell)) return CellRead<StoryScript>::Ok(script);
  const auto lines = SplitCell(cell, '$');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string at = where + "line " + std::to_string(i + 1) + " \"" + std::string(lines[i]) + "\": ";
    const auto values = SplitCell(lines[i], '|');
    if (values.size() < 2) return CellRead<StoryScript>::Fail(at + "needs speaker|text");
    if (values.size() > 3) return CellRead<StoryScript>::Fail(at + "has more than speaker|text|background");
    if (IsBlank(values[0])) return CellRead<StoryScript>::Fail(at + "has no speaker");
    if (IsBlank(values[1])) return CellRead<StoryScript>::Fail(at + "has no text");
    StoryLine line{std::string(values[0]), std::string(values[1]), {}};
    if (values.size() == 3) {
      // The third value is optional but may not be blank when present, so an empty background in a
      // StoryLine means that the line named none.
      if (IsBlank(values[2])) return CellRead<StoryScript>::Fail(at + "has an empty background");
      line.background = std::string(values[2]);
    }
    script.lines.push_back(std::move(line));
  }
  return CellRead<StoryScript>::Ok(std::move(script));
}

CellRead<std::vector<std::string>> ReadLines(std::string_view cell, const std::string& where) {
  std::vector<std::string> lines;
  if (IsBlank(cell)) return CellRead<std::vector<std::string>>::Ok(lines);
  const auto parts = SplitCell(cell, '|');
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (IsBlank(parts[i])) {
      return CellRead<std::vector<std::string>>::Fail(where + "line " + std::to_string(i + 1) + " is empty");
    }
    lines.emplace_back(parts[i]);
  }
  return CellRead<std::vector<std::string>>::Ok(std::move(lines));
}

}  // namespace

CellRead<StoryScript> ReadStoryScript(std::string_view cell) { return ReadScript(cell, ""); }

// The comma is cut first, then '$' and '|' inside each part: 1|Hi$2|Yes,1|No gives a script of two
// lines and one of a single line. A comma inside a spoken text would therefore end the part.
CellRead<std::vector<StoryScript>> ReadStoryScriptParts(std::string_view cell) {
  std::vector<StoryScript> parts;
  if (IsBlank(cell)) return CellRead<std::vector<StoryScript>>::Ok(parts);
  const auto texts = SplitCell(cell, ',');
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string where = "part " + std::to_string(i + 1) + ", ";
    // Skipping a blank part would shift the later ones onto the wrong buttons, as parts are
    // matched by position.
    if (IsBlank(texts[i])) return CellRead<std::vector<StoryScript>>::Fail(where + "is empty");
    auto script = ReadScript(texts[i], where);
    // No prefix is added because ReadScript has already put the part number into the message.
    if (!script) return script.As<std::vector<StoryScript>>();
    parts.push_back(*script);
  }
  return CellRead<std::vector<StoryScript>>::Ok(std::move(parts));
}

CellRead<std::vector<std::string>> ReadTextLines(std::string_view cell) { return ReadLines(cell, ""); }

// Here '$' separates parts and '|' separates lines, whereas in a StoryScript '$' separates lines:
// a|b$c is two lines, then one.
CellRead<std::vector<std::vector<std::string>>> ReadTextLineParts(std::string_view cell) {
  using Parts = std::vector<std::vector<std::string>>;
  Parts parts;
  if (IsBlank(cell)) return CellRead<Parts>::Ok(parts);
  const auto texts = SplitCell(cell, '$');
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string where = "part " + std::to_string(i + 1) + ", ";
    if (IsBlank(texts[i])) return CellRead<Parts>::Fail(where + "is empty");
    auto lines = ReadLines(texts[i], where);
    if (!lines) return lines.As<Parts>();
    parts.push_back(*lines);
  }
  return CellRead<Parts>::Ok(std::move(parts));
}

}  // namespace cfg::readers
