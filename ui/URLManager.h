#pragma once
// The two outside links of the title screen: the players' chat group and the game's page on a PC
// game store. Their addresses are deployment settings that start-up hands over (SetAddresses);
// each opens in the system browser through the engine platform, which passes only http, https
// and mailto links on. An address left empty opens nothing (one log line says so).
#include <string>
#include <string_view>

#include "core/CommonInstance.h"

namespace ui {

class URLManager : public core::CommonInstance<URLManager> {
  friend class core::CommonInstance<URLManager>;
  URLManager() = default;

 public:
  void SetAddresses(std::string qqGroupUrl, std::string steamUrl);
  const std::string& QQGroupUrl() const { return qqGroupUrl_; }
  const std::string& SteamUrl() const { return steamUrl_; }

  // Opens the chat group's invitation link.
  void AddQQGroup();
  // Opens the game's PC store page.
  void GoToSteam();

 private:
  // True when the platform took the address.
  static bool Open(const std::string& url, std::string_view what);

  std::string qqGroupUrl_;
  std::string steamUrl_;
};

}  // namespace ui
