/*
 * Builds every level in memory on each call, then saves them one by one into a folder, folding the
 * results into one success flag.
 */
#include "ShippedLevels.h"

#include "States/LevelEditor/Level/LevelFiles.h"

std::vector<ShippedLevel> ShippedLevels()
{
    return {{"Underground", UndergroundLevel()},
            {"UnderWater", UnderWaterLevel()},
            {"Submerged City", SubmergedCityLevel()},
            {"FinalBoss", FinalBossLevel()}};
}

bool WriteShippedLevels(const std::string& folder)
{
    bool written = true;
    for (const ShippedLevel& shipped : ShippedLevels())
    {
        // The save stands left of &&, so one failed level does not keep the later ones from being
        // written.
        written = SaveLevelSnapshot(shipped.id, shipped.level, folder) && written;
    }
    return written;
}
