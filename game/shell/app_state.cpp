// Storage of the application state.
#include "shell/app_state.h"

namespace tavik {

Game game;
SDL_Window* mainWindow = nullptr;
SDL_Renderer* mainRenderer = nullptr;
bool inEventHandling = false;
bool framesSyncedToDisplay = true;

}  // namespace tavik
