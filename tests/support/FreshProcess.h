#pragma once
// Runs a measure in a fresh process of its own: gtest's threadsafe
// death-test style executes the test again up to the call. In a process that
// has run many tests, the sanitizer's allocator recycles what they freed in
// pauses long enough to be taken for a stretch of the code's own. The fresh
// process also runs the heap as the program built without the sanitizer
// does: the address sanitizer marks the shadow of a table when it is made and
// when it is freed, an eighth of the table's size written in one go, which on
// a busy machine takes a second for a gigabyte, and holds freed blocks back
// to recycle them in pauses of its own. The other tests check the heap.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

// Expects `measure`, run in a fresh process, to return 0; what it prints to
// its error output says why not.
template <class Measure>
void ExpectZeroFromAFreshProcess(Measure&& measure)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const given = std::getenv("ASAN_OPTIONS");
    const std::optional<std::string> options = given ? std::optional<std::string>(given) : std::nullopt;
    setenv("ASAN_OPTIONS", (options.value_or("") + ":poison_heap=0:quarantine_size_mb=0").c_str(), 1);
    // _Exit: the fresh process ends without its exit-time checks, which its
    // parent's run makes.
    EXPECT_EXIT(std::_Exit(measure()), ::testing::ExitedWithCode(0), "");
    if (options)
        setenv("ASAN_OPTIONS", options->c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    GTEST_FLAG_SET(death_test_style, style);
}
