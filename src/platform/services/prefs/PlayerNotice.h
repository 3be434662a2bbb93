// Telling the player about their own files (a save set aside, a folder the game cannot
// write): always a log line, and in a windowed game a message box as well, since a player
// never sees the console.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Logs the text as an error and shows it in the window's message box when one is set;
// returns once the player has closed it.
void TellPlayer(const std::string& title, const std::string& text);

// Installs how a windowed game shows a message; an empty function leaves the log alone.
using PlayerNoticeBox = std::function<void(const std::string& title, const std::string& text)>;
void SetPlayerNoticeBox(PlayerNoticeBox box);

}  // namespace platform
