#pragma once
// Runs a measure in a fresh process of its own: gtest's threadsafe
// death-test style executes the test again up to the call. In a process that
// has run many tests, the sanitizer's allocator recycles what they freed in
// pauses long enough to be taken for a stretch of the code's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Expects `measure`, run in a fresh process, to return 0; what it prints to
// its error output says why not.
template <class Measure>
void ExpectZeroFromAFreshProcess(Measure&& measure)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit: the fresh process ends without its exit-time checks, which its
    // parent's run makes.
    EXPECT_EXIT(std::_Exit(measure()), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
