#pragma once

#include "engine/ui/PointerHandlers.h"

#include <string>
#include <vector>

// Listeners for widget lists, which take an object and one of its members.
struct CallCounter {
    int Calls = 0;
    void Count() { ++Calls; }
};

// Writes "<name> <what>" into a shared journal for each pointer entry it hears.
struct PointerJournal {
    std::vector<std::string>* Journal = nullptr;
    std::string Name;
    void Down(const engine::PointerEventData&) { Journal->push_back(Name + " down"); }
    void Up(const engine::PointerEventData&) { Journal->push_back(Name + " up"); }
};
