// SPDX-License-Identifier: MIT
#pragma once
// A growable array of trivially copyable values for the region engine's hot loops: Extend() hands
// out uninitialised room that the caller fills and may give back with Truncate(), with growth kept
// out of line so that the common path stays a compare and an add.
//
// Copies are deep. ShareFrom() instead lets two arrays read one buffer, counted, until either of
// them is changed: any non-const access first gives the changing side a buffer of its own, so a
// shared buffer never changes. An array's own buffer waits meanwhile, for that change or for the
// next build into it. Only one thread may use the arrays that share a buffer. The calls that
// append or cut at the end (Extend, push_back, back, Truncate) run in the builders' inner loops
// and do not check: they need an array of its own, as any clear() or reserve() leaves it.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <typename T> class TPodArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    TPodArray() = default;
    TPodArray(const TPodArray& other) { CopyFrom(other); }
    TPodArray(TPodArray&& other) noexcept { Swap(other); }
    ~TPodArray() { Release(); }

    TPodArray& operator=(const TPodArray& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    TPodArray& operator=(TPodArray&& other) noexcept {
        TPodArray moved(std::move(other));
        Swap(moved);
        return *this;
    }

    std::size_t size() const { return FSize; }
    // Room held, in elements: the buffer in use and one waiting behind a shared buffer.
    std::size_t capacity() const { return FCapacity + FSpareCapacity; }
    bool empty() const { return FSize == 0; }
    T* data() {
        Own();
        return FData;
    }
    const T* data() const { return FData; }
    T* begin() {
        Own();
        return FData;
    }
    T* end() {
        Own();
        return FData + FSize;
    }
    const T* begin() const { return FData; }
    const T* end() const { return FData + FSize; }
    T& operator[](std::size_t i) {
        Own();
        return FData[i];
    }
    const T& operator[](std::size_t i) const { return FData[i]; }
    T& back() {
        assert(!FRefs);
        return FData[FSize - 1];
    }
    const T& front() const { return FData[0]; }
    const T& back() const { return FData[FSize - 1]; }

    void reserve(std::size_t n) {
        Own();
        if (n > FCapacity) Resize(n);
    }
    // A shared buffer is let go of; an own one stays for reuse.
    void clear() {
        Drop();
        FSize = 0;
    }
    void Truncate(std::size_t n) {
        assert(!FRefs);
        FSize = n;
    }

    // n more elements at the end, uninitialised; returns the first of them.
    T* Extend(std::size_t n) {
        assert(!FRefs);
        if (n > FCapacity - FSize) Resize(std::max({FSize + n, FCapacity * 2, std::size_t{8}}));
        T* p = FData + FSize;
        FSize += n;
        return p;
    }
    void push_back(const T& v) { *Extend(1) = v; }

    // The same elements as other, in other's buffer: a count instead of a copy.
    void ShareFrom(const TPodArray& other) {
        if (this == &other || (FRefs && FRefs == other.FRefs)) return;
        if (other.FSize == 0) {
            clear();
            return;
        }
        if (!other.FRefs) other.FRefs = new std::size_t(1);
        ++*other.FRefs;
        if (FRefs) {
            // The buffer shared so far is let go of; the own one keeps waiting.
            LetGoOfShared();
        } else {
            FSpare = FData;
            FSpareCapacity = FCapacity;
        }
        FRefs = other.FRefs;
        FData = other.FData;
        FSize = other.FSize;
        FCapacity = other.FCapacity;
    }

    void Swap(TPodArray& other) noexcept {
        std::swap(FData, other.FData);
        std::swap(FSize, other.FSize);
        std::swap(FCapacity, other.FCapacity);
        std::swap(FRefs, other.FRefs);
        std::swap(FSpare, other.FSpare);
        std::swap(FSpareCapacity, other.FSpareCapacity);
    }

    friend bool operator==(const TPodArray& a, const TPodArray& b) {
        if (a.FSize != b.FSize) return false;
        // Values without padding are equal exactly when their bytes are.
        if constexpr (std::has_unique_object_representations_v<T>)
            return a.FSize == 0 || std::memcmp(a.FData, b.FData, a.FSize * sizeof(T)) == 0;
        else
            return std::equal(a.begin(), a.end(), b.begin());
    }

private:
    void CopyFrom(const TPodArray& other) {
        Drop();
        FSize = 0;
        reserve(other.FSize);
        if (other.FSize) std::memcpy(FData, other.FData, other.FSize * sizeof(T));
        FSize = other.FSize;
    }

    void Own() {
        if (FRefs) [[unlikely]]
            Unshare();
    }

    // The last holder keeps the buffer; the others copy what they hold into their own.
    [[gnu::noinline]] void Unshare() {
        if (*FRefs == 1) {
            delete FRefs;
            FRefs = nullptr;
            std::free(FSpare);
            FSpare = nullptr;
            FSpareCapacity = 0;
            return;
        }
        T* own = FSpare;
        std::size_t capacity = FSpareCapacity;
        if (capacity < FSize) {
            capacity = std::max(FSize, std::size_t{8});
            own = static_cast<T*>(std::realloc(FSpare, capacity * sizeof(T)));
            if (!own) throw std::bad_alloc();
        }
        std::memcpy(own, FData, FSize * sizeof(T));
        --*FRefs;
        FRefs = nullptr;
        FData = own;
        FCapacity = capacity;
        FSpare = nullptr;
        FSpareCapacity = 0;
    }

    // One holder fewer for the shared buffer; the last one frees it.
    void LetGoOfShared() noexcept {
        if (--*FRefs == 0) {
            std::free(FData);
            delete FRefs;
        }
        FRefs = nullptr;
    }

    // Lets go of a shared buffer, emptied, with the own one back in use.
    void Drop() noexcept {
        if (!FRefs) return;
        LetGoOfShared();
        FData = FSpare;
        FCapacity = FSpareCapacity;
        FSize = 0;
        FSpare = nullptr;
        FSpareCapacity = 0;
    }

    void Release() noexcept {
        Drop();
        std::free(FData);
        FData = nullptr;
        FSize = 0;
        FCapacity = 0;
    }

    [[gnu::noinline]] void Resize(std::size_t capacity) {
        void* grown = std::realloc(FData, capacity * sizeof(T));
        if (!grown) throw std::bad_alloc();
        FData = static_cast<T*>(grown);
        FCapacity = capacity;
    }

    T* FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
    // The count of arrays sharing FData, or null while it is this array's alone.
    mutable std::size_t* FRefs = nullptr;
    // While FData is shared: this array's own buffer, if any.
    T* FSpare = nullptr;
    std::size_t FSpareCapacity = 0;
};
