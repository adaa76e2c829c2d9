/*
 * Builds an X11 left-button ButtonPress, wraps it in an SDL window-system event pointing at that
 * message, and passes it to the game's input events.
 */
#include "window_system_press.h"

#include <SDL2/SDL_syswm.h>

namespace test_support {

void send_window_system_left_press(engine::InputEvents& events, engine::Game& game) {
    SDL_SysWMmsg message{};
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event.type = ButtonPress;
    message.msg.x11.event.xbutton.button = Button1;
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &message;
    events.send(e, game);
}

}  // namespace test_support
