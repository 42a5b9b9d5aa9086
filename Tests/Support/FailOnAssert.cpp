// Linked into every test suite: a failed engine assert fails the test that triggered it.

#include "Miscellaneous/Core/Assert.h"

#include <gtest/gtest.h>

namespace
{

void FailTheTest(const char* condition, const char* file, int line)
{
    ADD_FAILURE_AT(file, line) << "engine assert failed: " << condition;
}

class FailOnAssert : public ::testing::Environment
{
public:
    void SetUp() override { SetAssertHandler(FailTheTest); }
    void TearDown() override { SetAssertHandler(nullptr); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new FailOnAssert);

}
