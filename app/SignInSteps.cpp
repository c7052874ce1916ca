/*
 * Registers two checks, one on the text the last frame drew and one on the nickname in the store
 * profile. Both return an empty string on success and otherwise a message that shows what was
 * found.
 */
#include "app/SignInSteps.h"

#include "engine/Renderer.h"
#include "services/LocalStoreAccount.h"

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"

#include <nlohmann/json.hpp>

namespace app {

void AddSignInSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  // This handler captures nothing and asks only the renderer, so it does not need a started game.
  scenario.AddStep("expectDrawn", [](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    const nlohmann::json& args = step["expectDrawn"];
    if (!args.is_object() || !args.contains("path") || !args["path"].is_string() || !args.contains("text") ||
        !args["text"].is_string())
      return std::string("expectDrawn: needs {\"path\": \"<object>\", \"text\": \"<drawn text>\"}");
    const std::string path = args["path"], text = args["text"];
    std::string drawn;
    for (const auto& r : b.Renderer().LastFrame()) {
      // The path must equal the drawn object's path in full; a part of it does not match.
      if (r.kind != engine::DrawKind::Text || r.object != path) continue;
      if (r.text == text) return std::string();
      // Texts that differ are collected, quoted and separated by commas, for the message below.
      // One equal text is enough, whatever else the object drew.
      drawn += (drawn.empty() ? "" : ", ") + nlohmann::json(r.text).dump();
    }
    return "expectDrawn: '" + path + "' drew " + (drawn.empty() ? std::string("no text") : drawn) + ", not " +
           args["text"].dump();
  });
  scenario.AddStep("expectStoreProfile", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    const nlohmann::json& args = step["expectStoreProfile"];
    if (!args.is_object() || !args.contains("nickname") || !args["nickname"].is_string())
      return std::string("expectStoreProfile: needs {\"nickname\": \"<name>\"}");
    // The store belongs to the startup object, so the game must be started, but it need not be
    // entered.
    if (!startup) return std::string("expectStoreProfile: the game is not started");
    auto profile = startup->Store().ReadProfile();
    if (!profile) return std::string("expectStoreProfile: there is no store profile");
    const std::string name = profile->Profile("nickname");
    if (args["nickname"] != name)
      return "expectStoreProfile: the store profile's nickname is \"" + name + "\", not " + args["nickname"].dump();
    return std::string();
  });
}

}  // namespace app
