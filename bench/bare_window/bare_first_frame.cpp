// The yardstick of the start-up benchmark: a bare SDL program that opens the
// editor's window (same title, size and flags) with the renderer the editor takes
// on this machine, presents one frame cleared to the map view's colour, and waits
// to be closed.
#include <SDL2/SDL.h>

#include <filesystem>

int main() {
    std::error_code ignored;
    const bool gpu =
        std::filesystem::exists("/dev/dri", ignored) || std::filesystem::exists("/dev/nvidiactl", ignored);
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("TALVEN MAP EDITOR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | (gpu ? SDL_WINDOW_OPENGL : 0));
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, gpu ? 0 : SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0x36, 0x35, 0x43, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
