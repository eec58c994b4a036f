/*
 * Sets a button's Outline from the state of a watched layer, at start and in each frame.
 */
#include "game/outfit/extension_mark.h"

#include "rt/visual.h"

namespace game {

void ExtensionMark::refresh() {
    auto* outline = object().get<rt::Outline>();
    if (!outline) return;
    rt::SceneObject* l = layer.get();
    const bool shown = l && l->active();
    // A hidden or missing layer gives shown = false, which marks the button whose on is false.
    const bool mark = shown == on;
    if (outline->enabled() != mark) outline->setEnabled(mark);
}

void ExtensionMark::reflect(rt::ClassBuilder<ExtensionMark>& b) {
    b.field("layer", &ExtensionMark::layer).field("on", &ExtensionMark::on);
}

}  // namespace game
