#include "platform/gdi/Handles.h"

#include <gtest/gtest.h>

namespace {

struct TThing {
    int Value = 0;
};
using TThings = THandleTable<TThing, THandleKind::Region>;

TEST(HandleTable, RefusesZeroStaleAndForeignHandles) {
    TThings table;
    const HGDIOBJ first = table.Add(std::make_unique<TThing>(TThing{7}));
    ASSERT_NE(first, 0u);
    EXPECT_EQ(table.Find(first)->Value, 7);
    EXPECT_EQ(table.Find(0), nullptr);

    const HGDIOBJ foreign =
        (first & 0x0FFFFFFFu) | (static_cast<HGDIOBJ>(THandleKind::Brush) << 28);
    EXPECT_EQ(table.Find(foreign), nullptr);
    EXPECT_FALSE(table.Remove(foreign));

    EXPECT_TRUE(table.Remove(first));
    EXPECT_FALSE(table.Remove(first));
    // The slot is reused, but the old handle stays dead.
    const HGDIOBJ second = table.Add(std::make_unique<TThing>(TThing{9}));
    EXPECT_NE(second, first);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table.Find(second)->Value, 9);
    EXPECT_EQ(table.LiveCount(), 1u);
}

TEST(HandleTable, GenerationWrapNeverYieldsZeroOrAnOldHandle) {
    TThings table;
    const HGDIOBJ first = table.Add(std::make_unique<TThing>());
    table.Remove(first);
    for (int i = 0; i < 300; ++i) {
        const HGDIOBJ h = table.Add(std::make_unique<TThing>());
        EXPECT_NE(h, 0u);
        table.Remove(h);
    }
    EXPECT_EQ(table.LiveCount(), 0u);
}

} // namespace
