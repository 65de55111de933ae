// SPDX-License-Identifier: MIT
#include "platform/components/PointerSlots.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>

namespace {

struct TItem {
    int Id;
};

void ExpectSame(const TPointerSlots<TItem>& slots, const std::map<const TItem*, std::size_t>& model,
                const std::vector<TItem>& pool) {
    ASSERT_EQ(slots.Size(), model.size());
    for (const TItem& item : pool) {
        const auto found = model.find(&item);
        ASSERT_EQ(slots.Find(&item),
                  found == model.end() ? TPointerSlots<TItem>::None : found->second)
            << item.Id;
    }
}

// Random sets, replacements and takes over a pool small enough that probe runs collide, wrap
// round the end of the table and get emptied from their middle.
TEST(PointerSlotsTest, AgreesWithAMapThroughRandomChanges) {
    std::vector<TItem> pool(300);
    for (std::size_t i = 0; i < pool.size(); ++i)
        pool[i].Id = static_cast<int>(i);
    TPointerSlots<TItem> slots;
    std::map<const TItem*, std::size_t> model;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const TItem* item = &pool[random() % pool.size()];
        if (random() % 3 == 0) {
            const auto found = model.find(item);
            const std::size_t had =
                found == model.end() ? TPointerSlots<TItem>::None : found->second;
            ASSERT_EQ(slots.Take(item), had) << step;
            model.erase(item);
        } else {
            const std::size_t slot = random() % 1000;
            slots.Set(item, slot);
            model[item] = slot;
        }
        if (step % 500 == 0) ExpectSame(slots, model, pool);
    }
    ExpectSame(slots, model, pool);
}

TEST(PointerSlotsTest, ReserveAndClearKeepNothingButRoom) {
    std::vector<TItem> pool(100);
    TPointerSlots<TItem> slots;
    EXPECT_EQ(slots.Find(&pool[0]), TPointerSlots<TItem>::None);
    EXPECT_EQ(slots.Take(&pool[0]), TPointerSlots<TItem>::None);
    slots.Reserve(pool.size());
    for (std::size_t i = 0; i < pool.size(); ++i)
        slots.Set(&pool[i], i);
    EXPECT_EQ(slots.Size(), pool.size());
    EXPECT_EQ(slots.Find(&pool[42]), 42u);
    slots.Clear();
    EXPECT_EQ(slots.Size(), 0u);
    EXPECT_FALSE(slots.Contains(&pool[42]));
    slots.Set(&pool[42], 7);
    EXPECT_EQ(slots.Find(&pool[42]), 7u);
}

} // namespace
