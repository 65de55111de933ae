// SPDX-License-Identifier: MIT
#pragma once
// The hidden temporary files that saves are writing, removed when SIGINT or SIGTERM ends the
// process before a save has put them in place or removed them itself, so that an interrupted
// save of a large file leaves nothing beside its target. The signals are caught from the first
// save on, where their action is still the default one, until exit (or until the module holding
// this code is unloaded); the catcher removes the files and raises the signal again with the
// default action, so the process ends as it would have.
#include <string>

// Registers a temporary file's path for as long as it lives.
class TTemporaryFile {
public:
    // From now on until Forget, SIGINT or SIGTERM removes the file at path (a copy of it is
    // kept); the first one made starts catching the signals.
    explicit TTemporaryFile(const std::string& path);
    ~TTemporaryFile() { Forget(); }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    // The file has been put in place or removed: a signal leaves it alone from now on.
    void Forget();

private:
    struct TSlot* FSlot;
};
