#include "solver/TaskThreads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "model/CalculationCancel.h"

int MachineThreads() {
    const int machine = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // A machine with more CPUs than the set holds refuses the call: then the
    // machine's count is all there is to go by.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return machine;
    return std::clamp(CPU_COUNT(&allowed), 1, machine);
}

namespace {

// Between two looks for Escape while the calling thread waits.
constexpr std::chrono::milliseconds kWaitBetweenLooks{5};

// Waits until `running` is 0. Only the thread that started the calculation
// reads the user's input, so it keeps looking for Escape meanwhile: a cancel
// it finds stops the others at their next look at the watch.
void WaitLookingForEscape(std::mutex& mutex, std::condition_variable& ended, const int& running) {
    std::unique_lock lock(mutex);
    while (!ended.wait_for(lock, kWaitBetweenLooks, [&running] { return running == 0; })) {
        lock.unlock();
        CancelWatch::Requested();
        lock.lock();
    }
}

}  // namespace

void RunTasks(int count, int threads, const std::function<void(int task, int taskThreads)>& task) {
    const int budget = std::max(1, threads);
    const int used = std::clamp(threads, 1, std::max(1, count));
    std::atomic<int> next{0};
    std::vector<std::exception_ptr> failures(used);
    const auto work = [&](int thread) {
        // The first threads take the budget's remainder.
        const int share = budget / used + (thread < budget % used ? 1 : 0);
        try {
            for (int i = next++; i < count; i = next++) task(i, share);
        } catch (...) {
            failures[thread] = std::current_exception();
        }
    };
    std::mutex runningMutex;
    std::condition_variable runningEnded;
    int running = 0;
    const auto workThenSignal = [&](int thread) {
        work(thread);
        const std::lock_guard lock(runningMutex);
        --running;
        runningEnded.notify_one();
    };
    std::vector<std::thread> started;
    try {
        for (int thread = 1; thread < used; ++thread) {
            started.emplace_back(workThenSignal, thread);
            const std::lock_guard lock(runningMutex);
            ++running;
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the started ones share the tasks.
    }
    work(0);
    WaitLookingForEscape(runningMutex, runningEnded, running);
    for (std::thread& thread : started) thread.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

void RunAsideLookingForEscape(const std::function<void()>& work) {
    std::mutex endMutex;
    std::condition_variable ended;
    int running = 1;
    std::thread aside;
    try {
        aside = std::thread([&] {
            work();
            const std::lock_guard lock(endMutex);
            running = 0;
            ended.notify_one();
        });
    } catch (const std::system_error&) {
        work();
        return;
    }
    WaitLookingForEscape(endMutex, ended, running);
    aside.join();
}

void RunTasks(int count, int threads, const std::function<void(int task)>& task) {
    RunTasks(count, threads, [&task](int i, int) { task(i); });
}
