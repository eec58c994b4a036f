#pragma once
// The platform services game code reaches: the application, the Java bridge, permissions and
// the advertising SDK, installed by the engine and its platform wiring (or a test fixture).
// Each accessor throws rt::Error when its service is not installed.

namespace rt {

class App;
class JavaBridge;
class Permissions;
class AdSdk;

struct PlatformServices {
    App* app = nullptr;
    JavaBridge* java = nullptr;
    Permissions* permissions = nullptr;
    AdSdk* ads = nullptr;
};

PlatformServices& platformServices();  // the process's one set; fields may be swapped by tests

App& app();
JavaBridge& java();
Permissions& permissions();
AdSdk& adSdk();

}  // namespace rt
