#pragma once

#include "engine/platform/AddressOpener.h"

#include <string>
#include <vector>

// Stands in for the desktop's browser while it exists: writes down every address handed to it and
// takes them all.
class RecordingAddressOpener : public engine::AddressOpener {
public:
    std::vector<std::string> Opened;

    RecordingAddressOpener() { SetCurrent(this); }
    ~RecordingAddressOpener() override { SetCurrent(nullptr); }
    RecordingAddressOpener(const RecordingAddressOpener&) = delete;
    RecordingAddressOpener& operator=(const RecordingAddressOpener&) = delete;

    bool Launch(const std::string& url, std::string&) override {
        Opened.push_back(url);
        return true;
    }
};
