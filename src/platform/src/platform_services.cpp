/*
 * Keeps the process's one set of service pointers in a function-local static, created on first
 * use, and passes each through installedService() before handing out a reference.
 */
#include "rt/platform_services.h"

#include "rt/services.h"

namespace rt {

PlatformServices& platformServices() {
    static PlatformServices s;
    return s;
}

App& app() { return installedService(platformServices().app, "application"); }
JavaBridge& java() { return installedService(platformServices().java, "Java bridge"); }
Permissions& permissions() { return installedService(platformServices().permissions, "permission"); }
AdSdk& adSdk() { return installedService(platformServices().ads, "advertising"); }

}  // namespace rt
