// The --check rule for camera buttons.
#include "game/photo/camera_check.h"
#include "photo_fixture.h"

namespace phototest {
namespace {

// A scene variant with the exact list of problems expected for it, in the order the check reports
// them; an empty list means the camera passes.
struct CheckCase {
    const char* name;
    std::string scene;  // a camera scene variant
    // Gives the AudioSource a clip once the scene is loaded; it has no effect in a variant that
    // has no AudioSource.
    bool shutterClip;
    std::vector<std::string> problems;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Replaces the first match only. A missing match is reported as a failure, since the variant would
// otherwise be the unchanged good scene under another name.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

const std::string kWhere = "scenes/Camera.json: Canvas/Camera: ScreenShot: ";

class CameraCheckTest : public PhotoTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CameraCheckTest, NamesWhatTheCameraLacks) {
    const CheckCase& c = GetParam();
    g.addScene("Camera", c.scene);
    g.load("Camera");
    if (c.shutterClip)
        if (auto* s = g.obj("Canvas/Camera").get<rt::AudioSource>()) s->clip = shutterClip;
    std::vector<std::string> problems;
    // The check runs on the loaded objects, so a clip assigned above counts although the scene
    // text names none.
    game::checkCameras(g.world.sceneRoots(), "Camera", problems);
    EXPECT_EQ(problems, c.problems);
}

// The variants below are cut from this text by exact match, so a change in the fixture's spacing
// or key order breaks their replacements.
const std::string kGood = cameraScene(R"(["Canvas/Hair", "Canvas/Arrows"])");

// BadHiders shows both ways a hider is named: by its path when it is set, by its index from 0 when
// it is null, so the second entry is "hider 1".
INSTANTIATE_TEST_SUITE_P(
    Photo, CameraCheckTest,
    ::testing::Values(
        CheckCase{"Complete", kGood, true, {}},
        CheckCase{"NoShutterClip", kGood, false, {kWhere + "the AudioSource has no shutter clip"}},
        CheckCase{"NoButtonNoAudio",
                  replaced(replaced(kGood, R"({ "type": "Button" }, )", ""), R"({ "type": "AudioSource" },)", ""),
                  true,
                  {kWhere + "no Button to take the photo", kWhere + "no AudioSource for the shutter sound"}},
        CheckCase{"FlashTakesPresses",
                  replaced(kGood, R"("takesPointer": false)", R"("takesPointer": true)"),
                  true,
                  {kWhere + "CameraFlash's \"Canvas/Flash\" takes pointer presses; set \"takesPointer\": false"}},
        CheckCase{"FlashWithoutTheState",
                  replaced(kGood, R"("name": "Flash", "clip")", R"("name": "Blink", "clip")"),
                  true,
                  {kWhere + "CameraFlash \"Canvas/Flash\" has no Animator state \"Flash\""}},
        CheckCase{"NoFlash",
                  replaced(kGood, R"(, "CameraFlash": "Canvas/Flash")", ""),
                  true,
                  {kWhere + "CameraFlash is not set"}},
        CheckCase{"BadHiders",
                  cameraScene(R"(["Canvas/Flash", null])"),
                  true,
                  {kWhere + "hider \"Canvas/Flash\" carries no Image", kWhere + "hider 1 is not set"}}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

// Nothing is loaded and no clip is assigned here, so the missing clip has to show up. The message
// is searched for because other checks may add their own.
TEST_F(PhotoTest, TheCameraCheckRunsWithTheScenesChecks) {
    g.addScene("Camera", kGood);
    auto problems = g.loader.checkScene("Camera");
    EXPECT_NE(std::find(problems.begin(), problems.end(), kWhere + "the AudioSource has no shutter clip"),
              problems.end());
}

}  // namespace
}  // namespace phototest
