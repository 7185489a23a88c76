#pragma once
// A window test that never finishes (a reply the X server never sends, a
// modal loop nobody ends) fails with its name and the main thread's stack
// once it has run past the limit, and the program ends with a failure: CTest
// would kill it at its timeout without a word on where it waited.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TestHangWatch : public testing::EmptyTestEventListener {
public:
    explicit TestHangWatch(std::chrono::seconds limit);
    ~TestHangWatch() override;
    TestHangWatch(const TestHangWatch&) = delete;
    TestHangWatch& operator=(const TestHangWatch&) = delete;

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

private:
    void Watch();

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string running_;  // empty between tests
    std::chrono::steady_clock::time_point deadline_;
    bool stopping_ = false;
    std::thread watcher_;
};
