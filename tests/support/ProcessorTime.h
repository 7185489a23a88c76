#pragma once
// Processor time in seconds from one of the system's clocks: the whole
// process's (CLOCK_PROCESS_CPUTIME_ID) or the calling thread's
// (CLOCK_THREAD_CPUTIME_ID). A loaded machine slows it far less than the
// wall clock.

#include <time.h>

inline double ProcessorSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
