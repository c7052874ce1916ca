#pragma once
// The local stand-in for the anti-addiction kit: every check answers "may play" (500) unless
// tests script the codes (for example 9002, real-name needed, then 500). Answers arrive on the
// main thread through the dispatcher.
#include "services/IAntiAddictionKit.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace services {

class LocalAntiAddictionKit : public IAntiAddictionKit {
 public:
  void Init(const AntiAddictionConfig& config, ResultCallback callback) override;
  void StartCheck(const std::string& userId, bool isTapUser) override;
  void EnterGame() override { ++entered_; }

  void ScriptCode(int code, std::string message = {}) { script_.emplace_back(code, std::move(message)); }

  const AntiAddictionConfig& Config() const { return config_; }
  const std::vector<std::string>& CheckedUsers() const { return checked_; }
  int InitCount() const { return inits_; }
  int EnteredCount() const { return entered_; }

 private:
  AntiAddictionConfig config_;
  ResultCallback callback_;
  std::deque<std::pair<int, std::string>> script_;
  std::vector<std::string> checked_;
  int inits_ = 0;
  int entered_ = 0;
};

}  // namespace services
