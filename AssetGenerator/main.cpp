/*
 * Sets the root folder, runs both generator passes, then reports the written and failed totals.
 */
#include "GeneratorKit.h"

#include <iostream>

namespace Gen
{
void GenerateCoreAssets();
void GenerateAreaAssets();
}

// Usage: AssetGenerator <game working folder>
int main(int argc, char** argv)
{
    Gen::SetRoot(argc > 1 ? argv[1] : ".");
    Gen::GenerateCoreAssets();
    Gen::GenerateAreaAssets();
    std::cout << "AssetGenerator: " << Gen::WrittenCount() << " file(s) written, " << Gen::FailedCount()
              << " failed\n";
    // Even one failed file gives exit code 1, whatever was written.
    return Gen::FailedCount() == 0 ? 0 : 1;
}
