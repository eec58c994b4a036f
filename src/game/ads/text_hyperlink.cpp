#include "game/ads/text_hyperlink.h"

#include "rt/app.h"
#include "rt/platform_services.h"

namespace game {

void TextHyperlink::onCreate() { text = object().ref<rt::RichText>(); }

void TextHyperlink::pointerClicked(const rt::PointerInfo& e) {
    // Where the press began, so a press on a link released elsewhere on the label still counts.
    rt::Vec2 at{e.pressedAt.x, e.pressedAt.y};
    int index = text->linkAt(at);
    if (index == -1) return;
    const auto& links = text->links();
    if (index < 0 || index >= static_cast<int>(links.size())) return;
    rt::app().openLink(links[static_cast<size_t>(index)].id);
}

void TextHyperlink::reflect(rt::ClassBuilder<TextHyperlink>&) {}

}  // namespace game
