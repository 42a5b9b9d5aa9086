// Each area's generator registers here; add a call when a new area brings its own assets.
namespace Gen
{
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
void GenerateMenuAssets();
void GenerateSelectorAssets();
void GenerateLiftAssets();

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
    GenerateMenuAssets();
    GenerateSelectorAssets();
    GenerateLiftAssets();
}
}
