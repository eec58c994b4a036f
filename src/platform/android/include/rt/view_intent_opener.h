#pragma once
// App::openLink on Android: the address goes out as a view intent on the current activity.
//
//   app.setUrlOpener(rt::viewIntentOpener(*bridge, "com.lumenhollow.dressup.GameActivity"));
//
// Uri.parse(url), new Intent(Intent.ACTION_VIEW, uri), then
// <activityClass>.currentActivity.startActivity(intent); every handle is released. A failure
// (no activity, nothing that handles the intent) is logged and gives false.
#include <functional>
#include <string>

#include "rt/java_bridge.h"

namespace rt {

std::function<bool(const std::string&)> viewIntentOpener(JavaBridge& bridge, std::string activityClass);

}  // namespace rt
