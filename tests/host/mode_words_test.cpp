// The command line's words for the stand-in advert network and permission prompt: the host
// reads them for the binary, the soak's session lines and their replay alike.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rt/engine.h"

namespace {

TEST(ModeWords, EachWordReadsAsItsModeAndIsWrittenBackTheSame) {
    const std::pair<const char*, rt::AdsMode> ads[] = {
        {"fill", rt::AdsMode::Fill}, {"fail", rt::AdsMode::Fail},
        {"offline", rt::AdsMode::Offline}, {"slow", rt::AdsMode::Slow}};
    for (auto [word, mode] : ads) {
        EXPECT_EQ(rt::parseAdsMode(word), mode) << word;
        EXPECT_STREQ(rt::modeName(mode), word);
    }
    EXPECT_EQ(rt::adsModeNames().size(), std::size(ads));

    const std::pair<const char*, rt::PermissionMode> permission[] = {
        {"grant", rt::PermissionMode::Grant}, {"deny", rt::PermissionMode::Deny}, {"ask", rt::PermissionMode::Ask}};
    for (auto [word, mode] : permission) {
        EXPECT_EQ(rt::parsePermissionMode(word), mode) << word;
        EXPECT_STREQ(rt::modeName(mode), word);
    }
    EXPECT_EQ(rt::permissionModeNames().size(), std::size(permission));
}

TEST(ModeWords, OtherWordsAreNoMode) {
    for (const char* word : {"none", "Fill", "grant ", "", "fill,fail"}) {
        EXPECT_EQ(rt::parseAdsMode(word), std::nullopt) << word;
        EXPECT_EQ(rt::parsePermissionMode(word), std::nullopt) << word;
    }
}

}  // namespace
