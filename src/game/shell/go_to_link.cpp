#include "game/shell/go_to_link.h"

#include "game/shell/android_calls.h"
#include "game/shell/sound_manager.h"
#include "rt/app.h"
#include "rt/controls.h"
#include "rt/services.h"

namespace game {

void GoToLink::start() {
    rt::Ref<GoToLink> self(this);
    gameObject().require<rt::Button>().onClick.addListener([self] { self->OpenLink(); });
}

void GoToLink::OpenLink() {
    LinkMore = SoundManager::LinkMore;
    LinkPolicy = SoundManager::LinkPolicy;
    LinkRate = SoundManager::LinkRate;
    switch (Select) {
        case Links::More: rt::app().openUrl(LinkMore); break;
        case Links::Rating: rt::app().openUrl(LinkRate); break;
        case Links::Policy: rt::app().openUrl(LinkPolicy); break;
        default: break;   // a value the scene set out of range opens nothing
    }
}

void GoToLink::OpenRateLink() {
    LinkRate = SoundManager::LinkRate;
    android::openViewIntent(LinkRate);
}

void GoToLink::reflect(rt::ClassBuilder<GoToLink>& b) {
    b.field("Select", &GoToLink::Select).op("OpenRateLink", &GoToLink::OpenRateLink);
}

}  // namespace game
