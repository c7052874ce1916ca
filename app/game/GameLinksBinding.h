#pragma once
// Connects the foundation (core) to the account record and the language table: the language
// links of LanguageUtil and the user id of GameLinks. Start-up calls it once the tables are
// loaded and RoleManager.Init has run (the start step "GameLinks").
namespace game {

void InstallGameLinks();

}  // namespace game
