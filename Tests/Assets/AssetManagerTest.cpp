/*
 * Checks the cache that hands out textures, sound buffers, music and shaders by path. A file that
 * loads is kept, and the same pointer comes back on later requests; a missing texture is replaced
 * by a shared fallback picture, while the other kinds give null. The tests write small files, ask
 * for them and compare pointers, sizes and pixels, and the last one asks from several threads at
 * once.
 */
#include "Support/DisplayTest.h"
#include "Support/ScratchFolder.h"

#include "Miscellaneous/Assets/AssetManager.h"
#include "Miscellaneous/Assets/AssetPaths.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

// Each test works in a fresh folder without the missing-texture picture, so the checkerboard is made.
class AssetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        folder.emplace("AssetManagerTest");
        fs::create_directories("Assets");
    }

    // The 8 by 4 size cannot be confused with the 100 by 100 fallback, so a size check tells which
    // one was returned. A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
    static void WritePicture(const std::string& path, sf::Color colour)
    {
        sf::Image image;
        image.create(8, 4, colour);
        ASSERT_TRUE(image.saveToFile(path));
    }

    // Optional, so that SetUp creates the folder after the display check instead of the
    // constructor doing it. Declared before the manager, so it is destroyed after it: sf::Music
    // streams from its open file, which must be released before the folder goes.
    std::optional<ScratchFolder> folder;
    AssetManager assets;
};

TEST_F(AssetManagerTest, SameTextureTwiceSmoothAndRepeated)
{
    WritePicture("Assets/red.png", sf::Color::Red);
    sf::Texture* first = assets.GetTexture("Assets/red.png");
    EXPECT_EQ(assets.GetTexture("Assets/red.png"), first);
    EXPECT_TRUE(first->isSmooth());
    EXPECT_TRUE(first->isRepeated());
    EXPECT_EQ(first->getSize(), sf::Vector2u(8, 4));

    // Keys are compared byte by byte: a leading "./" is another entry with its own texture.
    sf::Texture* dotted = assets.GetTexture("./Assets/red.png");
    EXPECT_NE(dotted, first);
    EXPECT_EQ(dotted->getSize(), sf::Vector2u(8, 4));
}

TEST_F(AssetManagerTest, MissingTextureIsTheCheckerboard)
{
    sf::Texture* missing = assets.GetTexture("Assets/nothing.png");
    ASSERT_NE(missing, nullptr);
    const sf::Image pixels = missing->copyToImage();
    EXPECT_EQ(pixels.getSize(), sf::Vector2u(100, 100));
    // The squares are 10 pixels wide and start with magenta. One step across, at (10, 0), is
    // black; a step across and a step down, at (10, 10), is magenta again; x = 99 lies in the
    // tenth square, which is black.
    EXPECT_EQ(pixels.getPixel(0, 0), sf::Color(255, 0, 255));
    EXPECT_EQ(pixels.getPixel(10, 0), sf::Color::Black);
    EXPECT_EQ(pixels.getPixel(10, 10), sf::Color(255, 0, 255));
    EXPECT_EQ(pixels.getPixel(99, 0), sf::Color::Black);

    EXPECT_EQ(assets.GetTexture(AssetPaths::MissingTexture), missing);
    EXPECT_EQ(assets.GetTexture("Assets/nothing.png"), missing);

    // A second missing path gets the same fallback and is not entered, so it is looked for again.
    EXPECT_EQ(assets.GetTexture("Assets/other.png"), missing);
    EXPECT_FALSE(assets.HasTextureEntry("Assets/other.png"));
    WritePicture("Assets/other.png", sf::Color::Green);
    sf::Texture* appeared = assets.GetTexture("Assets/other.png");
    EXPECT_NE(appeared, missing);
    EXPECT_EQ(appeared->getSize(), sf::Vector2u(8, 4));
}

TEST_F(AssetManagerTest, MissingPictureAskedForItselfIsEnteredOnce)
{
    // Here the fallback is asked for by its own path before any missing file has caused it to be
    // made.
    sf::Texture* missing = assets.GetTexture(AssetPaths::MissingTexture);
    EXPECT_EQ(missing->getSize(), sf::Vector2u(100, 100));
    EXPECT_TRUE(assets.HasTextureEntry(AssetPaths::MissingTexture));
}

TEST_F(AssetManagerTest, ShippedMissingPictureIsTheFallback)
{
    // A picture stored at the fallback's path takes the place of the generated checkerboard; its
    // size and its blue tell the two apart.
    WritePicture(AssetPaths::MissingTexture, sf::Color::Blue);
    sf::Texture* missing = assets.GetTexture("Assets/absent.png");
    EXPECT_EQ(missing->getSize(), sf::Vector2u(8, 4));
    EXPECT_EQ(missing->copyToImage().getPixel(0, 0), sf::Color::Blue);
}

TEST_F(AssetManagerTest, OddPathIsJustMissing)
{
    // Longer than any file name may be: the existence test fails quietly instead of throwing.
    const std::string odd = "Assets/" + std::string(5000, 'x') + ".png";
    EXPECT_NO_THROW({
        sf::Texture* texture = assets.GetTexture(odd);
        EXPECT_EQ(texture->getSize(), sf::Vector2u(100, 100));
        EXPECT_EQ(assets.GetShader(odd), nullptr);
    });
}

TEST_F(AssetManagerTest, SoundsMusicAndShadersReturnNullAndRetry)
{
    EXPECT_EQ(assets.GetSoundBuffer("Assets/beep.wav"), nullptr);
    EXPECT_EQ(assets.GetMusic("Assets/song.wav"), nullptr);
    EXPECT_EQ(assets.GetShader("Assets/effect.frag"), nullptr);

    // Files appearing later are loaded on the next request: failures are not remembered.
    std::vector<sf::Int16> samples(4410, 0);
    // A sawtooth: i % 50 climbs from 0 to 49, so the values run from 0 to 19600 and fit in 16
    // bits. 4410 samples at 44100 per second last a tenth of a second.
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = static_cast<sf::Int16>((i % 50) * 400);
    }
    {
        // The inner scope ends the file's life here, so the sound is completely written and closed
        // before the manager opens it.
        sf::OutputSoundFile file;
        ASSERT_TRUE(file.openFromFile("Assets/beep.wav", 44100, 1));
        file.write(samples.data(), samples.size());
    }
    {
        sf::OutputSoundFile file;
        ASSERT_TRUE(file.openFromFile("Assets/song.wav", 44100, 1));
        file.write(samples.data(), samples.size());
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the shader is requested.
    std::ofstream("Assets/effect.frag")
        << "uniform float amount; void main() { gl_FragColor = vec4(amount); }";
    std::ofstream("Assets/broken.frag") << "this is not GLSL";

    sf::SoundBuffer* buffer = assets.GetSoundBuffer("Assets/beep.wav");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getSampleCount(), samples.size());
    EXPECT_EQ(assets.GetSoundBuffer("Assets/beep.wav"), buffer);

    sf::Music* music = assets.GetMusic("Assets/song.wav");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->getStatus(), sf::Music::Stopped);
    EXPECT_EQ(assets.GetMusic("Assets/song.wav"), music);

    sf::Shader* shader = assets.GetShader("Assets/effect.frag");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(assets.GetShader("Assets/effect.frag"), shader);
    // A file that exists but does not compile gives null, just as a missing one does.
    EXPECT_EQ(assets.GetShader("Assets/broken.frag"), nullptr);
}

TEST_F(AssetManagerTest, ThreadsAskingForOneTextureTogetherShareOneLoad)
{
    // The switch task loads a scene's pictures while the main thread may ask for the same ones.
    constexpr int Threads = 8;
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE(round);
        // Each round needs a new path, since a texture already in the cache would no longer
        // exercise the load.
        const std::string path = "Assets/shared" + std::to_string(round) + ".png";
        WritePicture(path, sf::Color::Cyan);
        std::promise<void> go;
        // A starting gate: the threads wait on it until set_value releases them together, which
        // makes overlapping requests likely.
        const std::shared_future<void> started = go.get_future().share();
        std::vector<std::future<sf::Texture*>> asked;
        for (int i = 0; i < Threads; ++i)
        {
            // std::launch::async forces a thread of its own; a deferred task would run only inside
            // get(), one after another. The path is captured by reference and outlives the tasks,
            // because the futures are destroyed first and wait for their tasks.
            asked.push_back(std::async(std::launch::async, [&, started] {
                started.wait();
                return assets.GetTexture(path);
            }));
        }
        go.set_value();
        std::set<sf::Texture*> handedOut;
        for (auto& texture : asked)
        {
            handedOut.insert(texture.get());
        }
        // The set merges equal pointers, so its size is the number of different textures handed
        // out.
        ASSERT_EQ(handedOut.size(), 1u) << "one object for every thread";
        sf::Texture* texture = *handedOut.begin();
        EXPECT_EQ(assets.GetTexture(path), texture) << "and it is the cached one";
        EXPECT_EQ(texture->getSize(), sf::Vector2u(8, 4)) << "the picture, not the fallback";
    }
}
