#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A question asked of the hub that nobody is there to answer: a part was started without the part
// that answers it. The asking operation stops here.
class WiringFault : public std::logic_error {
public:
    explicit WiringFault(std::string_view eventName)
        : std::logic_error("nothing answers " + std::string(eventName)) {}
};

} // namespace game
