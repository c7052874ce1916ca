#pragma once
// Seam: the store's real-name and anti-addiction kit. Results arrive on the main thread.
#include <functional>
#include <string>

namespace services {

struct AntiAddictionConfig {
  std::string gameId;
  bool useTapLogin = true;
  bool showSwitchAccount = false;
};

class IAntiAddictionKit {
 public:
  static constexpr int kMayPlay = 500;
  static constexpr int kRealNameRequired = 9002;

  using ResultCallback = std::function<void(int code, const std::string& message)>;
  virtual ~IAntiAddictionKit() = default;
  virtual void Init(const AntiAddictionConfig& config, ResultCallback callback) = 0;
  virtual void StartCheck(const std::string& userId, bool isTapUser) = 0;
  // Tells the kit the game was entered (it starts counting play time).
  virtual void EnterGame() = 0;
};

}  // namespace services
