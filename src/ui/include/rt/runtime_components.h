#pragma once
// Registers the runtime's own component classes (images, controls, texts, animators,
// audio sources) with their scene fields. Call once at start-up, before loading scenes.
namespace rt {
class Registry;
void registerRuntimeComponents(Registry& registry);
}  // namespace rt
