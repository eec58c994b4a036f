#pragma once
// The dress-up game under the random-input soak: its scenes, its checks (monkey::Invariants
// over the desktop platform's records), the class-wide state a new process starts without,
// and how its player answers the age question.
//
//   monkey::Options o;
//   o.game = monkey::dressUpGame;
//   monkey::run(o);
#include <memory>

#include "rt/monkey.h"

namespace monkey {

// The game's hooks for one run (a monkey::GameMaker).
std::unique_ptr<Game> dressUpGame(const GameRun& run);

// The game's scenes, in the order the player meets them.
const std::vector<std::string>& gameScenes();

}  // namespace monkey
