/*
 * Turns a click on the button beside it into an opened address: the listener added on start calls
 * OpenLink, which chooses by Select. OpenRateLink is a separate op that ignores Select and goes
 * through a view intent.
 */
#include "game/shell/go_to_link.h"

#include "game/shell/android_calls.h"
#include "game/shell/sound_manager.h"
#include "rt/app.h"
#include "rt/controls.h"
#include "rt/platform_services.h"

namespace game {

void GoToLink::onStart() {
    rt::Ref<GoToLink> self(this);
    object().require<rt::Button>().clicked.addListener([self] { self->OpenLink(); });
}

void GoToLink::OpenLink() {
    // Copied at each click, not in onStart: SoundManager fills these in its own onStart, so an
    // earlier copy could still be empty.
    LinkMore = SoundManager::LinkMore;
    LinkPolicy = SoundManager::LinkPolicy;
    LinkRate = SoundManager::LinkRate;
    switch (Select) {
        case Links::More: rt::app().openLink(LinkMore); break;
        case Links::Rating: rt::app().openLink(LinkRate); break;
        case Links::Policy: rt::app().openLink(LinkPolicy); break;
        default: break;  // a value the scene set out of range opens nothing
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
