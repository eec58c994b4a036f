#pragma once
// The ui services game code reaches: resources, input, screen and audio, installed by the
// engine (or a test fixture). Each accessor throws rt::Error when its service is not installed.

namespace rt {

class Resources;
class Input;
class Screen;
class Audio;

struct UiServices {
    Resources* resources = nullptr;
    Input* input = nullptr;
    Screen* screen = nullptr;
    Audio* audio = nullptr;
};

UiServices& uiServices();  // the process's one set; fields may be swapped by tests

Resources& resources();
Input& input();
Screen& screen();
Audio& audio();

}  // namespace rt
