#pragma once
// A button that opens one of the outbound addresses held by SoundManager.
#include <cstdint>
#include <string>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

enum class Links : std::int32_t { More = 0, Rating = 1, Policy = 2 };

class GoToLink : public rt::Component {
    RT_COMPONENT(GoToLink)
public:
    Links Select = Links::More;

    // Opens the store page through an Android view intent; the scene may bind it.
    void OpenRateLink();

    void onStart() override;

    static void reflect(rt::ClassBuilder<GoToLink>& b);

private:
    void OpenLink();

    // Copies of SoundManager's addresses, refreshed at each use.
    std::string LinkRate;
    std::string LinkMore;
    std::string LinkPolicy;
};

}  // namespace game
