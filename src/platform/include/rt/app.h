#pragma once
// Application services: frame rate, identity, platform, reachability, URLs, quit.
#include <functional>
#include <string>
#include <vector>

namespace rt {

enum class Platform { Desktop, Android };
enum class Reachability { None, CarrierData, LocalNetwork };

class App {
public:
    virtual ~App() = default;

    void setFrameRate(int fps) { frameRate_ = fps; }
    int frameRate() const { return frameRate_; }   // <= 0: uncapped

    std::string identifier() const;   // set once in the build, e.g. "com.example.game"
    std::string version() const;      // set once in the build, e.g. "1.0.3"
    virtual Platform platform() const { return Platform::Desktop; }
    // Desktop: a non-loopback network interface is up.
    virtual Reachability reachability() const;
    // Desktop: the system's opener (xdg-open) with the URL as one argument, never a shell.
    // Returns false when it could not be started; the failure is logged.
    // - Only http:, https: and mailto: addresses are opened; others (file:, javascript:, ...)
    //   and addresses with control characters are refused with a log line.
    // - The opener runs on its own; its exit status is logged when it fails.
    virtual bool openLink(const std::string& url);
    // Saves the stored settings, runs onQuit everywhere, and ends the main loop.
    // Through the quit handler when one is set (the engine's); without one it saves the
    // installed settings and quits the installed world itself.
    virtual void quit();
    // Blocks until every system opener started so far has exited (tests; shutdown).
    static void waitForOpeners();
    // The program openLink starts, looked up on PATH ("xdg-open").
    void setOpenerProgram(std::string program) { openerProgram_ = std::move(program); }

    // Every URL opened so far (for tests and scripted play).
    const std::vector<std::string>& openedUrls() const { return opened_; }
    // Replaces the system opener (tests, --no-open); returns whether the URL was taken.
    void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
    void setReachabilityOverride(int value) { reachOverride_ = value; }   // -1: ask the system

private:
    int frameRate_ = 60;
    std::vector<std::string> opened_;
    std::function<bool(const std::string&)> opener_;
    std::function<void()> quitHandler_;
    int reachOverride_ = -1;
    std::string openerProgram_ = "xdg-open";
};

const char* platformName(Platform p);

}  // namespace rt
