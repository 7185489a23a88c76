#pragma once
// Large tables that are walked from end to end many times over (the factored
// profile) spend a good share of their time on address translation with the
// machine's small pages; the system may back them with huge pages instead
// when asked.

#include <cstddef>

// Asks that the whole huge pages inside [start, start + bytes) be backed by
// huge pages, for a table of 32 MB or more: smaller ones would only round
// their memory up. A hint: where the system has none to give, or does not
// know the request, nothing changes.
void AdviseHugePages(void* start, std::size_t bytes);
