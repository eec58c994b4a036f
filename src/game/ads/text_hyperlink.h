#pragma once
// Makes the links of the rich-text label on its own object clickable: a click opens the ID
// of the link under the point where the press began, as a URL. A click beside every link
// does nothing.
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/text.h"
#include "rt/visual.h"

namespace game {

class TextHyperlink : public rt::Component, public rt::PointerHandler {
    RT_COMPONENT(TextHyperlink)
public:
    rt::Ref<rt::RichText> text;  // the label beside it, taken on creation

    void onCreate() override;
    void pointerClicked(const rt::PointerInfo& e) override;

    static void reflect(rt::ClassBuilder<TextHyperlink>& b);
};

}  // namespace game
