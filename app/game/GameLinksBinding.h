#pragma once
// Connects the foundation (core, ui) to the account record, the language table and the game
// clock: the language links of LanguageUtil, the user id and the clock's running state of
// GameLinks, and the time block of UiHooks. Start-up calls it once the tables are loaded and
// RoleManager.Init has run (the start step "GameLinks").
namespace game {

void InstallGameLinks();

}  // namespace game
