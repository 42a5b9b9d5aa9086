/*
 * Installs a handler that records failed asserts, then checks that a true condition stays silent
 * and a false one reports once.
 */
#include "Miscellaneous/Core/Assert.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int failures = 0;
std::string lastCondition;

void Record(const char* condition, const char*, int)
{
    ++failures;
    lastCondition = condition;
}
}

TEST(Assert, ReachesTheInstalledHandlerOnlyOnFailureAndCarriesOn)
{
    const AssertHandler previous = SetAssertHandler(Record);
    failures = 0;
    int reachedAfter = 0;
    SKARN_ASSERT(1 + 1 == 2);
    SKARN_ASSERT(reachedAfter > 5);
    ++reachedAfter;
    // Restored before the checks, so later tests get their usual handler back.
    SetAssertHandler(previous);

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(lastCondition, "reachedAfter > 5");
    EXPECT_EQ(reachedAfter, 1) << "a failed assert returns to the caller, which handles the case safely";
}
