#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// Tests that need GL (textures, render textures, shaders) skip when no X display is around.
#define SKIP_WITHOUT_DISPLAY()                                                                               \
    do                                                                                                       \
    {                                                                                                        \
        if (!std::getenv("DISPLAY"))                                                                         \
            GTEST_SKIP() << "needs an X display for GL";                                                     \
    } while (false)
