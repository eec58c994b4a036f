#pragma once
// Application services: frame rate, identity, platform, reachability, URLs, quit. The parts
// that ask the operating system (its opener, its network) come from the platform's subclass;
// a plain App answers without it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

enum class Platform { Desktop, Android };
enum class Reachability { None, CarrierData, LocalNetwork };

class App {
public:
    virtual ~App() = default;

    void setFrameRate(int fps) { frameRate_ = fps; }
    int frameRate() const { return frameRate_; }  // <= 0: uncapped

    std::string identifier() const;  // set once in the build, e.g. "com.example.game"
    std::string version() const;  // set once in the build, e.g. "1.0.3"
    virtual Platform platform() const { return Platform::Desktop; }
    // The override when one is set; otherwise None here, the system's answer in a platform's App.
    virtual Reachability reachability() const;
    // Hands the address to the installed opener and records it when the opener takes it.
    // Returns false when it was not opened; the reason is logged (the opener logs its own).
    // - Only http:, https: and mailto: addresses are opened; others (file:, javascript:, ...)
    //   and addresses with control characters are refused with a log line.
    // - Without an opener nothing is opened, and that is logged.
    virtual bool openLink(const std::string& url);
    // Shows a folder of the game's own (the gallery) in the system's file manager, through the
    // same opener as a file: address. Links stay refused: the folder must be an absolute path
    // to a real folder, not a link to one, with no control characters. Returns false (logged)
    // when it was not opened.
    virtual bool openFolder(const std::filesystem::path& folder);
    // Saves the stored settings, runs onQuit everywhere, and ends the main loop.
    // Through the quit handler when one is set (the engine's); without one it saves the
    // installed settings and quits the installed world itself.
    virtual void quit();
    // The window lost the focus or the app went to the background, where a phone may end it
    // without another word: saves the installed settings if anything is unsaved.
    virtual void leftForeground();

    // Every URL opened so far (for tests and scripted play).
    const std::vector<std::string>& openedUrls() const { return opened_; }
    // Installs the opener (a platform's App its system opener; tests and --no-open replace
    // it); it returns whether the URL was taken.
    void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
    // Empty: ask the system.
    void setReachabilityOverride(std::optional<Reachability> value) { reachOverride_ = value; }

protected:
    std::optional<Reachability> reachabilityOverride() const;

private:
    int frameRate_ = 60;
    std::vector<std::string> opened_;
    std::function<bool(const std::string&)> opener_;
    std::function<void()> quitHandler_;
    std::optional<Reachability> reachOverride_;
};

const char* platformName(Platform p);

}  // namespace rt
