#pragma once
// The shell's calls into Android through the runtime's Java bridge (rt::java()).
#include <string>

namespace game::android {

// java.lang.System.exit(0): ends the process at once. Should the bridge refuse, the failure
// is logged and the application quits the ordinary way instead, so Yes still quits.
void exitProcess();
// Opens the address through an android.content.Intent with ACTION_VIEW on the current
// activity (android.net.Uri.parse(url), then currentActivity.startActivity(intent)).
// Every handle it makes is released. When nothing can open the address (no bridge, no
// activity, no app for the intent) the failure is logged and nothing else happens.
void openViewIntent(const std::string& url);
// Offers the photo file to the apps that take an image: a content URI for it from the
// activity's FileProvider (authority: the application identifier + ".fileprovider"), in an
// android.content.Intent with ACTION_SEND, type "image/png", the URI as EXTRA_STREAM and the
// read grant, started through the system's chooser. Every handle it makes is released; a
// failure (no bridge, no provider for the folder, no activity) is logged and nothing else
// happens. Returns whether the chooser was started.
bool sharePhoto(const std::string& file);

}  // namespace game::android
