#pragma once

// Frees large tables on a thread of its own: the system takes a while to take
// back millions of records, and the work that follows need not wait for it.

#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

class AsideRelease {
public:
    AsideRelease() = default;
    AsideRelease(const AsideRelease&) = delete;
    AsideRelease& operator=(const AsideRelease&) = delete;
    ~AsideRelease() { Wait(); }

    // Takes what `tables` hold, leaving them empty, and frees it on a thread
    // of its own once the last release has ended; here where no thread can
    // be started.
    template <class... Tables>
    void Release(Tables&... tables)
    {
        Wait();
        auto freeTaken = [taken = std::make_tuple(std::move(tables)...)]() mutable { taken = {}; };
        (tables.clear(), ...);
        try {
            m_thread = std::thread(std::move(freeTaken));
        } catch (const std::system_error&) {
            freeTaken();
        }
    }

private:
    void Wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::thread m_thread;
};
