#include "game/shell/version_update.h"

#include "rt/app.h"
#include "rt/services.h"
#include "rt/text.h"

namespace game {

void VersionUpdate::start() { gameObject().require<rt::Text>().setText("V:" + rt::app().version()); }

}  // namespace game
