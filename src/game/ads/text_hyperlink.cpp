#include "game/ads/text_hyperlink.h"

#include "rt/app.h"
#include "rt/services.h"

namespace game {

void TextHyperlink::awake() { text = gameObject().ref<rt::RichText>(); }

void TextHyperlink::onPointerClick(const rt::PointerEventData& e) {
    // Where the press began, so a press on a link released elsewhere on the label still counts.
    rt::Vec2 at{e.pressPosition.x, e.pressPosition.y};
    int index = text->findIntersectingLink(at);
    if (index == -1) return;
    const auto& links = text->links();
    if (index < 0 || index >= static_cast<int>(links.size())) return;
    rt::app().openUrl(links[static_cast<size_t>(index)].id);
}

void TextHyperlink::reflect(rt::ClassBuilder<TextHyperlink>&) {}

}  // namespace game
