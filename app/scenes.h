#pragma once

namespace app {

// Registers every scene of the game with the running engine.
void RegisterScenes();

// The scene the game starts in.
const char* BootScene();

}  // namespace app
