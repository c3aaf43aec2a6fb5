/*
 * Passes the address to SDL_OpenURL and, when that fails, hands back SDL's error text.
 */
#include "engine/platform/SdlAddressOpener.h"

#include <SDL.h>

namespace engine {

bool SdlAddressOpener::Launch(const std::string& url, std::string& reason) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        reason = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace engine
