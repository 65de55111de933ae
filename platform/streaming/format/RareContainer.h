// SPDX-License-Identifier: MIT
#pragma once
// A container that costs one pointer until something is put in it: for the parts of a form value
// that only some kinds have (a wide string, binary data, set names, list items), which most
// values of a form leave empty. Reads of an empty one see an empty container; the first change
// makes it.
#include <initializer_list>
#include <memory>
#include <utility>

// TContainer is a vector or a string; the few members used of one are given.
template <typename TContainer> class TRareContainer {
public:
    // The element type, as the container's.
    using value_type = typename TContainer::value_type;
    // The size type, as the container's.
    using size_type = typename TContainer::size_type;
    // Iterators over an unchanging one.
    using const_iterator = typename TContainer::const_iterator;

    // Empty, without a container.
    TRareContainer() = default;
    // Holding the items, made only when there are some.
    TRareContainer(TContainer items) { *this = std::move(items); }
    // A copy of the items of other.
    TRareContainer(const TRareContainer& other) { *this = other; }
    // Takes the items of other, which is left empty.
    TRareContainer(TRareContainer&&) noexcept = default;

    // Holds a copy of the items of other.
    TRareContainer& operator=(const TRareContainer& other) {
        if (this != &other) *this = other.Get();
        return *this;
    }
    // Takes the items of other, which is left empty.
    TRareContainer& operator=(TRareContainer&&) noexcept = default;
    // Holds a copy of items.
    TRareContainer& operator=(const TContainer& items) {
        if (items.empty())
            clear();
        else
            Edit() = items;
        return *this;
    }
    // Takes items.
    TRareContainer& operator=(TContainer&& items) {
        if (items.empty())
            clear();
        else
            Edit() = std::move(items);
        return *this;
    }
    // Holds these items.
    TRareContainer& operator=(std::initializer_list<value_type> items) {
        return *this = TContainer(items);
    }

    // The items; an empty container shared by all empty ones when there are none.
    const TContainer& Get() const { return FItems ? *FItems : Empty(); }
    // The same, for code that takes the container itself.
    operator const TContainer&() const { return Get(); }

    // Whether there are no items.
    bool empty() const { return !FItems || FItems->empty(); }
    // How many items there are.
    size_type size() const { return FItems ? FItems->size() : 0; }
    // How many items there is room for without growing (what the items take of memory).
    size_type capacity() const { return FItems ? FItems->capacity() : 0; }
    // The first item, as the container gives it.
    const value_type* data() const { return Get().data(); }
    // Item i, which must exist.
    const value_type& operator[](size_type i) const { return (*FItems)[i]; }
    // Item i, which must exist, to change.
    value_type& operator[](size_type i) { return (*FItems)[i]; }
    // Where the items start.
    const_iterator begin() const { return Get().begin(); }
    // Where the items end.
    const_iterator end() const { return Get().end(); }

    // Adds a copy of item at the end.
    void push_back(const value_type& item) { Edit().push_back(item); }
    // Adds item at the end.
    void push_back(value_type&& item) { Edit().push_back(std::move(item)); }
    // Makes count items, keeping the first ones there are.
    void resize(size_type count) { Edit().resize(count); }
    // Holds the items of the range.
    template <typename TIterator> void assign(TIterator first, TIterator last) {
        Edit().assign(first, last);
    }
    // Drops the items and their container.
    void clear() { FItems.reset(); }

    // Whether both hold equal items.
    friend bool operator==(const TRareContainer& a, const TRareContainer& b) {
        return a.Get() == b.Get();
    }
    // Whether a holds items equal to b's.
    friend bool operator==(const TRareContainer& a, const TContainer& b) { return a.Get() == b; }

private:
    static const TContainer& Empty() {
        static const TContainer empty;
        return empty;
    }
    TContainer& Edit() {
        if (!FItems) FItems = std::make_unique<TContainer>();
        return *FItems;
    }

    std::unique_ptr<TContainer> FItems;
};
