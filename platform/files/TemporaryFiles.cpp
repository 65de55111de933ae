// SPDX-License-Identifier: MIT
#include "platform/files/TemporaryFiles.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>
#include <unistd.h>

// One registered path. Slots are never freed, only reused, so that the signal catcher can walk
// them at any moment without a lock; it reads only Path, which is null while a slot is free or
// its buffer is being filled.
struct TSlot {
    std::atomic<const char*> Path{nullptr};
    std::atomic<bool> Taken{false};
    std::unique_ptr<char[]> Buffer;
    std::size_t Capacity = 0;
    TSlot* Next = nullptr;
};

namespace {

std::atomic<TSlot*> gSlots{nullptr};

constexpr int kSignals[] = {SIGINT, SIGTERM};

// Only async-signal-safe calls: unlink, signal, raise.
void RemoveTemporaryFiles(int signal) {
    for (TSlot* slot = gSlots.load(); slot; slot = slot->Next)
        if (const char* path = slot->Path.load()) ::unlink(path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Catches the signals while the code that does it is loaded: at exit, or when the module that
// holds this code is unloaded, the default actions come back and the slots go.
class TSignalCatcher {
public:
    TSignalCatcher() {
        for (const int signal : kSignals) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) != 0) continue;
            if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
            struct sigaction action {};
            action.sa_handler = RemoveTemporaryFiles;
            sigemptyset(&action.sa_mask);
            for (const int other : kSignals)
                sigaddset(&action.sa_mask, other);
            ::sigaction(signal, &action, nullptr);
        }
    }
    ~TSignalCatcher() {
        for (const int signal : kSignals) {
            struct sigaction now {};
            if (::sigaction(signal, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
                now.sa_handler == RemoveTemporaryFiles)
                std::signal(signal, SIG_DFL);
        }
        for (TSlot* slot = gSlots.exchange(nullptr); slot;) {
            TSlot* next = slot->Next;
            delete slot;
            slot = next;
        }
    }
};

TSlot* TakeSlot() {
    for (TSlot* slot = gSlots.load(); slot; slot = slot->Next) {
        bool expected = false;
        if (slot->Taken.compare_exchange_strong(expected, true)) return slot;
    }
    auto* slot = new TSlot;
    slot->Taken = true;
    slot->Next = gSlots.load();
    while (!gSlots.compare_exchange_weak(slot->Next, slot)) {
    }
    return slot;
}

} // namespace

TTemporaryFile::TTemporaryFile(const std::string& path) {
    static const TSignalCatcher catcher;
    FSlot = TakeSlot();
    if (FSlot->Capacity < path.size() + 1) {
        FSlot->Buffer = std::make_unique<char[]>(path.size() + 1);
        FSlot->Capacity = path.size() + 1;
    }
    std::memcpy(FSlot->Buffer.get(), path.c_str(), path.size() + 1);
    FSlot->Path.store(FSlot->Buffer.get());
}

void TTemporaryFile::Forget() {
    if (!FSlot) return;
    FSlot->Path.store(nullptr);
    FSlot->Taken.store(false);
    FSlot = nullptr;
}
