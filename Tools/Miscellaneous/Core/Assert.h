#pragma once

// "Cannot happen" checks. A failed SKARN_ASSERT calls the installed handler and then carries on,
// so release code after it must still return safely. The default handler logs the failure once
// per place; tests install one that fails the test.

using AssertHandler = void (*)(const char* condition, const char* file, int line);

/// Installs handler (null restores the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

/// Called by SKARN_ASSERT when its condition is false.
void ReportAssertFailure(const char* condition, const char* file, int line);

#define SKARN_ASSERT(condition)                                                                              \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
        {                                                                                                    \
            ReportAssertFailure(#condition, __FILE__, __LINE__);                                             \
        }                                                                                                    \
    } while (false)
