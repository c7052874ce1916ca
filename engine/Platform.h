#pragma once
// Seam: operating-system services. Focus changes come the other way: the backend calls
// Engine::NotifyFocus.
#include <string>
#include <string_view>

namespace engine {

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual std::string PersistentDataPath() = 0;   // writable, per user
  virtual std::string StreamingAssetsPath() = 0;  // read-only shipped content
  virtual void SetClipboard(std::string_view text) = 0;
  virtual bool OpenURL(std::string_view url) = 0;
  virtual std::string SystemCultureName() = 0;  // "zh-CN", "en-US"
  virtual void SetKeepAwake(bool keepAwake) = 0;
  virtual void Quit() = 0;
};

}  // namespace engine
