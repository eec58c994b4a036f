#pragma once
// The game's side of start-up: its component classes and its platform services.
namespace rt {
class Registry;
class Engine;
}  // namespace rt

namespace game {

// Registers every component class of the game (and the runtime's controls).
void registerAll(rt::Registry& registry);

// Each module registers its own classes.
void registerOutfit(rt::Registry& registry);
void registerPanels(rt::Registry& registry);
void registerShell(rt::Registry& registry);
void registerPhoto(rt::Registry& registry);
void registerAds(rt::Registry& registry);
void registerLooks(rt::Registry& registry);
void registerStudio(rt::Registry& registry);

}  // namespace game
