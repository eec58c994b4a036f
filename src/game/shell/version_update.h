#pragma once
// Writes "V:" and the application version into the Text on its own object.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class VersionUpdate : public rt::Component {
    RT_COMPONENT(VersionUpdate)
public:
    void onStart() override;

    static void reflect(rt::ClassBuilder<VersionUpdate>&) {}
};

}  // namespace game
