/*
 * Holds one process-wide set of UI service pointers, built on first use, and hands each out
 * through installedService under its own name.
 */
#include "rt/ui_services.h"

#include "rt/services.h"

namespace rt {

UiServices& uiServices() {
    static UiServices s;
    return s;
}

Resources& resources() { return installedService(uiServices().resources, "resources"); }
Input& input() { return installedService(uiServices().input, "input"); }
Screen& screen() { return installedService(uiServices().screen, "screen"); }
Audio& audio() { return installedService(uiServices().audio, "audio"); }

}  // namespace rt
