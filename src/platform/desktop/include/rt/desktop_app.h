#pragma once
// The application services on the desktop: links go to the system's opener, reachability
// comes from the network interfaces.
//
// Wiring: EngineWiring::app gives the engine a DesktopApp; --no-open replaces its opener with
// one that only records.
#include <string>

#include "rt/app.h"

namespace rt {

class DesktopApp : public App {
public:
    // Installs the system opener as the URL opener.
    DesktopApp();
    // The installed opener refers to this instance.
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    Platform platform() const override { return Platform::Desktop; }
    // The override when one is set; otherwise LocalNetwork when a non-loopback network
    // interface is up, else None.
    Reachability reachability() const override;

    // The program the system opener starts, looked up on PATH ("xdg-open"). It gets the URL as
    // its one argument, never through a shell, and runs on its own; a failed start returns
    // false with a log line, a failing exit status is logged when it comes.
    void setOpenerProgram(std::string program) { openerProgram_ = std::move(program); }
    // Blocks until every system opener started so far has exited (tests; shutdown).
    static void waitForOpeners();

private:
    bool openWithSystem(const std::string& url);
    std::string openerProgram_ = "xdg-open";
};

}  // namespace rt
