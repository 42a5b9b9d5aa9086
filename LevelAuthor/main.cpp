#include "ShippedLevels.h"

#include <iostream>
#include <string>

// LevelAuthor [levels folder]: writes the shipped levels, by default into Game/Data/Levels of the
// working folder (run it from the repository's root).
int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "Game/Data/Levels";
    if (!WriteShippedLevels(folder))
    {
        std::cerr << "LevelAuthor: could not write the levels into " << folder << "\n";
        return 1;
    }
    std::cout << "LevelAuthor: levels written into " << folder << "\n";
    return 0;
}
