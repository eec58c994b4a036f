/*
 * Registers the studio's component types, the picture's editor and its two pointer handlers, with
 * the registry passed in.
 */
#include "game/register.h"
#include "game/studio/sticker_source.h"
#include "game/studio/studio.h"
#include "game/studio/studio_sticker.h"
#include "rt/registry.h"

namespace game {

void registerStudio(rt::Registry& registry) {
    registry.add<Studio>();
    registry.add<StickerSource>();
    registry.add<StudioSticker>();
}

}  // namespace game
