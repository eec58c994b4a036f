#pragma once
// Build-time settings of the game, kept in one place: the outbound addresses and the advert
// network's identifiers. The application identifier and version come from the build
// (rt::App::identifier(), rt::App::version()).

namespace game::config {

// The store's details page of this game: the application identifier is appended as "id".
inline constexpr const char* kStoreDetailsPrefix = "https://store.lumenhollow.games/store/apps/details?id=";
// The store's page of the maker, Lumen Hollow Games.
inline constexpr const char* kStoreDeveloperPage =
    "https://store.lumenhollow.games/store/apps/developer?id=Lumen+Hollow+Games";
// The maker's privacy policy.
inline constexpr const char* kPrivacyPolicyPage = "https://lumenhollow.games/privacy";

// The game's folder of stored settings under the system's data home.
inline constexpr const char* kDataName = "dressup";

// The game's Android activity: its static field "currentActivity" is the running activity,
// which the Java bridge reads the current activity through.
inline constexpr const char* kActivityClass = "com.lumenhollow.dressup.GameActivity";

// The advert network's identifiers for this game.
inline constexpr const char* kAdAppId = "ca-app-pub-7365028419562043~4817250396";
inline constexpr const char* kInterstitialAdUnitId = "ca-app-pub-7365028419562043/9051736284";
// The network's public test unit for interstitials.
inline constexpr const char* kTestInterstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";

}  // namespace game::config
