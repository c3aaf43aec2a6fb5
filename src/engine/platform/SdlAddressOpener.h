#pragma once

#include "engine/platform/AddressOpener.h"

namespace engine {

// The desktop's default handler through SDL, which starts xdg-open (or the desktop's equivalent) with
// the address as a single argument and no shell in between.
class SdlAddressOpener : public AddressOpener {
public:
    bool Launch(const std::string& url, std::string& reason) override;
};

} // namespace engine
