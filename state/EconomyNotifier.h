#pragma once
// How the economy managers reach the screen: notice toasts, float messages, the award panel, the
// award sound and the language lookup. The panel framework implements this interface and
// installs it at start-up (EconomyNotifier::Install); until then the default writes toasts and
// float messages to the engine log and translates through the language table.
#include <memory>
#include <string>
#include <string_view>

#include "state/ItemData.h"
#include "state/RecordTypes.h"

namespace state {

// Sounds the economy plays.
enum class EconomySound { GetAward };

class EconomyNotifier {
 public:
  virtual ~EconomyNotifier() = default;

  // PanelManager.AddTongZhi([TongZhiType.Common, text]).
  virtual void AddTongZhiCommon(const std::string& text);
  // PanelManager.AddTongZhi([TongZhiType.Consume, "", item]).
  virtual void AddTongZhiConsume(const Ptr<ItemData>& item);
  // PanelManager.OpenFloatWindow(text); the float window translates the text itself.
  virtual void OpenFloatWindow(const std::string& text);
  // AwardPanel on layer 4 with the list as its one argument.
  virtual void OpenAwardPanel(const List<Ptr<ItemData>>& items);
  // AuditionManager.PlayVoice.
  virtual void PlayVoice(EconomySound sound);
  // LanguageUtil.GetLanguageStr: the text in the account's language.
  virtual std::string GetLanguageStr(std::string_view text);

  // The installed notifier, or the default one.
  static EconomyNotifier& Current();
  // nullptr puts the default back. The notifier is shared so a test can keep reading it.
  static void Install(std::shared_ptr<EconomyNotifier> notifier);
};

}  // namespace state
