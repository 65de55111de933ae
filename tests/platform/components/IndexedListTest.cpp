// SPDX-License-Identifier: MIT
#include "platform/components/IndexedList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Checks an indexed list of pointers by making each edit on it and on a plain vector, then
// comparing the two. The random tests use fixed seeds, so a failure can be repeated, and pass
// list, vector and item pool to one comparison that asks for order, positions and membership.
// Smaller tests cover refused edits, clamped positions and searches across removed entries. The
// items belong to the tests; the list is given only their addresses.
struct TItem {
    int Id;
};

// Every query of the list agrees with the plain vector it stands for.
void ExpectSame(const TIndexedList<TItem>& list, const std::vector<TItem*>& model,
                const std::vector<TItem>& pool) {
    // Stops here on a difference, because the loop below takes its positions from the model.
    ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    EXPECT_EQ(list.Empty(), model.empty());
    EXPECT_EQ(list.Items(), model);
    EXPECT_EQ(list.Last(), model.empty() ? nullptr : model.back());
    for (std::size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(list.At(static_cast<int>(i)), model[i]) << i;
    // Goes through the whole pool, not just the model, so that items never added or already
    // removed must give -1.
    for (const TItem& item : pool) {
        const auto at = std::find(model.begin(), model.end(), &item);
        const int expected = at == model.end() ? -1 : static_cast<int>(at - model.begin());
        ASSERT_EQ(list.IndexOf(&item), expected) << item.Id;
        ASSERT_EQ(list.Contains(&item), expected >= 0) << item.Id;
    }
    EXPECT_THROW(list.At(list.Count()), std::out_of_range);
    EXPECT_THROW(list.At(-1), std::out_of_range);
}

TEST(IndexedList, RandomEditsAgreeWithAVector) {
    // Sized once and not changed later, since list and model keep pointers to its elements.
    std::vector<TItem> pool(300);
    for (int i = 0; i < 300; ++i)
        pool[static_cast<std::size_t>(i)].Id = i;
    TIndexedList<TItem> list;
    std::vector<TItem*> model;
    std::mt19937 random(7);
    // Gives 0 to n - 1, so n must be at least 1; with 0 the upper bound would wrap around.
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int step = 0; step < 4000; ++step) {
        TItem* item = &pool[pick(pool.size())];
        const bool present = std::find(model.begin(), model.end(), item) != model.end();
        // Phases of growth and of shrinking, so that holes pile up and get squeezed out.
        const bool growing = step / 500 % 2 == 0;
        // While growing the cases are 0 to 4, four of five adding. While shrinking they are 3 to
        // 7, where only 3 adds and the other four remove.
        switch (growing ? pick(5) : 3 + pick(5)) {
        case 0: { // into the middle, as a change of stacking order does
            // The added 1 allows a position just past the end and keeps the range valid for an
            // empty model.
            const int at = static_cast<int>(pick(model.size() + 1));
            EXPECT_EQ(list.Insert(at, item), !present);
            if (!present) model.insert(model.begin() + at, item);
            break;
        }
        case 1:
        case 2:
        case 3:
            EXPECT_EQ(list.Add(item), !present);
            if (!present) model.push_back(item);
            break;
        default:
            EXPECT_EQ(list.Remove(item), present);
            std::erase(model, item);
            // One time in three the first entry goes too, so that gaps also form at the front.
            if (!model.empty() && pick(3) == 0) {
                EXPECT_TRUE(list.Remove(model.front()));
                model.erase(model.begin());
            }
            break;
        }
        if (step % 97 == 0) ExpectSame(list, model, pool);
    }
    ExpectSame(list, model, pool);
}

TEST(IndexedList, EntriesPutBackWhereTheyWereRemovedComeBackInOrder) {
    // The Ids stay 0 here: items are told apart by address, and the Id only appears in failure
    // messages.
    std::vector<TItem> pool(200);
    TIndexedList<TItem> list;
    std::vector<TItem*> model;
    for (TItem& item : pool) {
        list.Add(&item);
        model.push_back(&item);
    }
    std::mt19937 random(11);
    // Runs of removals undone in reverse, as undo puts components back; now and then an
    // insertion elsewhere in between, which leaves no hole to fill.
    for (int run = 0; run < 200; ++run) {
        std::vector<std::pair<int, TItem*>> removed;
        for (int n = std::uniform_int_distribution<int>(1, 4)(random); n > 0; --n) {
            // At most four are missing at a time, so at least 196 entries remain and the upper
            // bound cannot go below 0.
            const int at = std::uniform_int_distribution<int>(0, list.Count() - 1)(random);
            removed.emplace_back(at, model[static_cast<std::size_t>(at)]);
            ASSERT_TRUE(list.Remove(model[static_cast<std::size_t>(at)]));
            model.erase(model.begin() + at);
        }
        // Each position was noted with the earlier removals already made, so only the reverse
        // order fits. From a, b, c, removing position 0 twice takes a, then b; b must return to 0
        // before a does.
        for (auto r = removed.rbegin(); r != removed.rend(); ++r) {
            ASSERT_TRUE(list.Insert(r->first, r->second));
            model.insert(model.begin() + r->first, r->second);
        }
        if (run % 7 == 0) {
            TItem* last = model.back();
            ASSERT_TRUE(list.Remove(last));
            model.pop_back();
            // The model has 199 entries after the pop, so run 7 inserts at 7 and run 196 at 196.
            const int at = run % static_cast<int>(model.size());
            ASSERT_TRUE(list.Insert(at, last));
            model.insert(model.begin() + at, last);
        }
        ExpectSame(list, model, pool);
    }
}

TEST(IndexedList, EditsThatChangeNothingAreRefused) {
    TItem a{1}, b{2};
    TIndexedList<TItem> list;
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_FALSE(list.Insert(0, nullptr));
    EXPECT_FALSE(list.Remove(&a));
    EXPECT_TRUE(list.Add(&a));
    EXPECT_FALSE(list.Add(&a));
    EXPECT_FALSE(list.Insert(0, &a));
    // Positions out of range are clamped, as for a stacking change past either end.
    EXPECT_TRUE(list.Insert(-5, &b));
    EXPECT_EQ(list.Items(), (std::vector<TItem*>{&b, &a}));
    EXPECT_TRUE(list.Remove(&b));
    // One entry is left, so 99 becomes 1, the end.
    EXPECT_TRUE(list.Insert(99, &b));
    EXPECT_EQ(list.Items(), (std::vector<TItem*>{&a, &b}));
}

TEST(IndexedList, FindLastSearchesFromTheEndPastRemovedEntries) {
    std::vector<TItem> pool(100);
    TIndexedList<TItem> list;
    for (int i = 0; i < 100; ++i) {
        pool[static_cast<std::size_t>(i)].Id = i;
        list.Add(&pool[static_cast<std::size_t>(i)]);
    }
    // Takes out 10 to 89, a gap of 80 between two groups of ten.
    for (int i = 10; i < 90; ++i)
        list.Remove(&pool[static_cast<std::size_t>(i)]);
    std::vector<TItem*> model;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99})
        model.push_back(&pool[static_cast<std::size_t>(i)]);
    ExpectSame(list, model, pool);
    auto even = [](const TItem* item) { return item->Id % 2 == 0; };
    EXPECT_EQ(list.FindLast(even), &pool[98]);
    // Has to pass 99 down to 90 and then the whole gap before 9 matches.
    EXPECT_EQ(list.FindLast([](const TItem* item) { return item->Id < 50; }), &pool[9]);
    EXPECT_EQ(list.FindLast([](const TItem*) { return false; }), nullptr);
    std::vector<int> ids;
    list.ForEach([&ids](TItem* item) { ids.push_back(item->Id); });
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(ids[9], 9);
    // The neighbour of 9 is now 90: ForEach must not call the function for removed entries.
    EXPECT_EQ(ids[10], 90);
}

} // namespace
