#pragma once
// Another computer on the same program folder: a connection of its own to the main database file, set up as the
// program sets up its own, so its writes meet this program's only through the file.
#include "data/MainDb.h"
#include "data/cDatabase.h"

#include <memory>

namespace TestSupport {
inline cDatabase OtherComputer()
{
    cConnection::Options o;
    o.busyTimeoutMs = &MainDb::BusyTimeoutMs;
    // The main connection creates the file when it is missing.
    MainDb::Acquire();
    return cDatabase(std::make_shared<cConnection>(MainDb::MainDbPath(), o));
}
} // namespace TestSupport
