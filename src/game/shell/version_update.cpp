/*
 * Sets the version label once, on start; it requires a Text beside it.
 */
#include "game/shell/version_update.h"

#include "rt/app.h"
#include "rt/platform_services.h"
#include "rt/text.h"

namespace game {

void VersionUpdate::onStart() { object().require<rt::Text>().setText("V:" + rt::app().version()); }

}  // namespace game
