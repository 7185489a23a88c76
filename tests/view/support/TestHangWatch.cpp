/*
 * Keeps the running test's name and its deadline under a mutex: OnTestStart sets them, OnTestEnd
 * clears the name, and both wake a watcher thread that the constructor starts. The watcher sleeps
 * on the condition variable until one of these changes or the deadline passes. If the deadline
 * passes with nothing changed, the watcher signals the main thread, whose handler stores a
 * backtrace in a global array. The watcher then polls for that backtrace, prints the frames
 * (symbolized when a sanitizer runtime provides the weak symbolizer), and ends the process with a
 * failure status. The constructor must run on the main thread, since it records pthread_self as
 * the thread to interrupt. The destructor sets stopping_ and joins the watcher.
 */
#include "view/support/TestHangWatch.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <execinfo.h>
#include <pthread.h>

// The sanitizers' symbolizer, when the program is built with them.
extern "C" int __sanitizer_symbolize_pc(void* pc, const char* format, char* buffer, std::size_t size)
    __attribute__((weak));

namespace {

// The constructor's sigaction installs the handler for this signal process-wide, replacing
// whatever handler it had before.
constexpr int STACK_SIGNAL = SIGUSR2;
constexpr int MOST_FRAMES = 64;

pthread_t g_mainThread;
void* g_frames[MOST_FRAMES];
// -1 means no answer yet; the watcher resets it before each signal and treats any value of 0 or
// more as the handler's reply.
std::atomic<int> g_frameCount{-1};

// Runs on the main thread, interrupting whatever it waits in; the watcher
// prints what it took.
void TakeMainStack(int)
{
    g_frameCount = backtrace(g_frames, MOST_FRAMES);
}

void PrintMainStack()
{
    g_frameCount = -1;
    pthread_kill(g_mainThread, STACK_SIGNAL);
    // The thread takes the signal at once, even inside a system call; a few
    // seconds are far above that.
    for (int tries = 0; tries < 500 && g_frameCount < 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above allows 500 tries of 10 ms, about five seconds; the count is read once so the
    // loop below uses a single value.
    const int count = g_frameCount;
    if (count < 0) {
        std::printf("(the main thread did not answer)\n");
        return;
    }
    for (int i = 0; i < count; ++i) {
        char line[1024] = "";
        // The weak symbol's address is null when no sanitizer runtime defines it, and each frame
        // then prints as a raw address.
        if (__sanitizer_symbolize_pc)
            __sanitizer_symbolize_pc(g_frames[i], "%p %F %L", line, sizeof line);
        if (line[0])
            std::printf("    #%d %s\n", i, line);
        else
            std::printf("    #%d %p\n", i, g_frames[i]);
    }
}

}  // namespace

TestHangWatch::TestHangWatch(std::chrono::seconds limit) : limit_(limit)
{
    g_mainThread = pthread_self();
    // The first backtrace loads the unwinder, which a signal handler must not.
    void* warm[1];
    backtrace(warm, 1);
    struct sigaction action {};
    action.sa_handler = &TakeMainStack;
    // With SA_RESTART, a system call the handler interrupts is restarted instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(STACK_SIGNAL, &action, nullptr);
    watcher_ = std::thread([this] { Watch(); });
}

TestHangWatch::~TestHangWatch()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    watcher_.join();
}

void TestHangWatch::OnTestStart(const testing::TestInfo& test)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        running_ = std::string(test.test_suite_name()) + "." + test.name();
        deadline_ = std::chrono::steady_clock::now() + limit_;
    }
    changed_.notify_all();
}

void TestHangWatch::OnTestEnd(const testing::TestInfo&)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        running_.clear();
    }
    changed_.notify_all();
}

void TestHangWatch::Watch()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (running_.empty()) {
            changed_.wait(lock);
            continue;
        }
        const std::string test = running_;
        const auto deadline = deadline_;
        // This returns true on a stop, a new test name, or a new deadline for the same name; only
        // a timeout with all three unchanged falls through to the report.
        if (changed_.wait_until(lock, deadline,
                                [&] { return stopping_ || running_ != test || deadline_ != deadline; }))
            continue;
        std::printf("\n%s has not finished in %lld s: it waits for what never comes. Its main thread waits in:\n",
                    test.c_str(), static_cast<long long>(limit_.count()));
        PrintMainStack();
        std::printf("[  FAILED  ] %s (did not finish)\n", test.c_str());
        std::fflush(stdout);
        // _Exit runs no destructors or atexit handlers, so neither the stuck main thread nor this
        // object's join is waited for.
        std::_Exit(EXIT_FAILURE);
    }
}
