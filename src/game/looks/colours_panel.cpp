/*
 * Lets the player pick a character's skin tone and eye colour and outlines the current choices.
 * CharacterColours holds the values; the panel keeps no copy, so outline() reads them again after
 * each choice, on each toggle and on every frame the panel is visible.
 */
#include "game/looks/colours_panel.h"

#include "game/outfit/character_colours.h"
#include "game/shell/back_panels.h"
#include "rt/log.h"
#include "rt/visual.h"

namespace game {

void ColoursPanel::onStart() {
    // Returning true tells that this press closed the panel; false means it was not showing, so
    // nothing was done.
    back_panels::add(this, [this] {
        rt::SceneObject* p = Panel.get();
        if (!p || !p->active() || !object().activeInTree()) return false;
        p->setActive(false);
        return true;
    });
    outline();
}

// The handler captures this, so it must not outlast the component.
void ColoursPanel::onDestroyed() { back_panels::remove(this); }

void ColoursPanel::onFrame() {
    if (Panel.get() && Panel->activeInTree()) outline();
}

void ColoursPanel::outline() {
    auto mark = [](const rt::ObjRef& ref, int chosen) {
        rt::SceneObject* o = ref.get();
        if (!o) return;
        // The child's index is the choice itself. Outlines already right are left alone, as this
        // runs every frame.
        for (int i = 0; i < o->childCount(); ++i)
            if (auto* line = o->child(i).get<rt::Outline>(); line && line->enabled() != (i == chosen))
                line->setEnabled(i == chosen);
    };
    mark(SkinChoices, CharacterColours::skin(character));
    mark(EyeChoices, CharacterColours::eyes(character));
}

void ColoursPanel::Toggle() {
    if (rt::SceneObject* p = Panel.get()) p->setActive(!p->active());
    outline();
}

void ColoursPanel::Close() {
    if (rt::SceneObject* p = Panel.get()) p->setActive(false);
}

// The log reads the stored tone back instead of repeating the argument.
void ColoursPanel::Skin(int tone) {
    CharacterColours::setSkin(character, tone);
    rt::log("Characters: character ", character, " skin ", CharacterColours::skin(character));
    outline();
}

void ColoursPanel::Eyes(int colour) {
    CharacterColours::setEyes(character, colour);
    rt::log("Characters: character ", character, " eyes ", CharacterColours::eyes(character));
    outline();
}

void ColoursPanel::reflect(rt::ClassBuilder<ColoursPanel>& b) {
    b.field("character", &ColoursPanel::character)
        .field("Panel", &ColoursPanel::Panel)
        .field("SkinChoices", &ColoursPanel::SkinChoices)
        .field("EyeChoices", &ColoursPanel::EyeChoices)
        .op("Toggle", &ColoursPanel::Toggle)
        .op("Close", &ColoursPanel::Close)
        .op("Skin", &ColoursPanel::Skin)
        .op("Eyes", &ColoursPanel::Eyes);
}

}  // namespace game
