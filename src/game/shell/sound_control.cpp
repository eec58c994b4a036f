#include "game/shell/sound_control.h"
