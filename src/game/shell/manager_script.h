#pragma once
// A keep-one-alive holder with a coin count. Nothing else in the game reads it.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class ManagerScript : public rt::Component {
    RT_COMPONENT(ManagerScript)
public:
    // The live ManagerScript (empty when none).
    static rt::Ref<ManagerScript> Instance() { return instance_; }

    int Coins() const { return coins; }
    void setCoins(int value) { coins = value; }

    void onCreate() override;

    static void reflect(rt::ClassBuilder<ManagerScript>& b);

private:
    static void setInstance(rt::Ref<ManagerScript> m) { instance_ = std::move(m); }
    static inline rt::Ref<ManagerScript> instance_;
    int coins = 0;
};

}  // namespace game
