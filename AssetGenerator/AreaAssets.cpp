// Each area's generator registers here; add a call when a new area brings its own assets.
namespace Gen
{
// Declared here rather than through a header, so the compiler cannot check them against their
// definitions. Each definition must sit in Gen, outside its unnamed namespace, and take no
// parameters, or the call below fails to link.
void GenerateSceneAssets();
void GenerateMediaAssets();
void GenerateIntroAssets();
void GenerateBloodAssets();
void GenerateEffectsAssets();
void GeneratePlayerAssets();
void GenerateHudAssets();
void GenerateEnemyAssets();
void GeneratePlayerData();
void GenerateFlyingAndStaticAssets();
void GenerateBossAssets();
void GenerateLiftAssets();
void GenerateDoorLeverAssets();
void GenerateLevelAssets();
void GenerateAmbienceAssets();
void GenerateShaderTextureAssets();
void GenerateMenuAssets();
void GenerateCreditsAssets();
void GenerateSelectorAssets();
void GenerateRopeAssets();
void GenerateRingAssets();
void GenerateDecorationAssets();

// Runs the generators one after another. They return nothing, so this function cannot react to a
// failed file, and an exception escaping one skips those after it.
void GenerateAreaAssets()
{
    GenerateSceneAssets();
    GenerateMediaAssets();
    GenerateIntroAssets();
    GenerateBloodAssets();
    GenerateEffectsAssets();
    GeneratePlayerAssets();
    GenerateHudAssets();
    GenerateEnemyAssets();
    GeneratePlayerData();
    GenerateFlyingAndStaticAssets();
    GenerateBossAssets();
    GenerateLiftAssets();
    GenerateDoorLeverAssets();
    GenerateLevelAssets();
    // Also covers the sound and music databases, default entries included, not just the loops.
    GenerateAmbienceAssets();
    GenerateShaderTextureAssets();
    GenerateMenuAssets();
    GenerateCreditsAssets();
    GenerateSelectorAssets();
    GenerateRopeAssets();
    GenerateRingAssets();
    GenerateDecorationAssets();
}
}
