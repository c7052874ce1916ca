#pragma once
// What a confirmation or message panel is opened with. `content` and the captions are Chinese
// text ids, translated on display; an empty caption means the panel's default.
#include <functional>
#include <string>

namespace ui {

struct HintData {
  std::function<void()> okCallBack;
  std::function<void()> cancelCallBack;
  std::string content;
  std::string str_cancelBtn;
  std::string str_okBtn;
};

}  // namespace ui
