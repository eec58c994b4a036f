#include "game/shell/android_calls.h"

#include "rt/log.h"

namespace game::android {

namespace {
void bridgeMissing(const std::string& call) { rt::log("the Java bridge is not available: ", call, " was not made"); }
}  // namespace

void exitProcess() { bridgeMissing("java.lang.System.exit(0)"); }

void openViewIntent(const std::string& url) { bridgeMissing("the view intent for " + url); }

}  // namespace game::android
