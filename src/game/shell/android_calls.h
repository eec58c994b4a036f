#pragma once
// The shell's calls into Android through the runtime's Java bridge. Until the bridge is
// wired in, each writes one log line saying so and does nothing else.
#include <string>

namespace game::android {

// java.lang.System.exit(0): ends the process at once.
void exitProcess();
// Opens the address through an android.content.Intent with ACTION_VIEW on the current
// activity (android.net.Uri.parse(url), then currentActivity.startActivity(intent)).
void openViewIntent(const std::string& url);

}  // namespace game::android
