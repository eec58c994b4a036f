#pragma once
// The user's home folder, under which the stored settings and the gallery live by default.
#include <filesystem>
#include <string>

namespace rt {

// $HOME when it names an absolute folder, else the home folder of the user's passwd entry;
// empty when neither gives one. Never a shared folder in its stead: a default under /tmp
// would put the player's files where anyone can plant or read them.
std::filesystem::path homeFolder();

// Why homeFolder() is empty, for a log line ("HOME is unset and ...").
std::string homeFolderProblem();

}  // namespace rt
