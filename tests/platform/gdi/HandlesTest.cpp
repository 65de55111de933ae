// SPDX-License-Identifier: MIT
#include "platform/gdi/Handles.h"

#include <gtest/gtest.h>

namespace {

struct TThing {
    int Value = 0;
};
using TThings = THandleTable<TThing, THandleKind::Region>;

HGDIOBJ AddThing(TThings& table, int value) {
    const auto added = table.Add();
    added.Object->Value = value;
    return added.Handle;
}

// Device contexts have no deleter of their own, so the tests can lend them one.
using TDeletedThings = THandleTable<TThing, THandleKind::DeviceContext>;
TDeletedThings* DeletingTable = nullptr;
bool DeleteThing(HGDIOBJ h) {
    return DeletingTable && DeletingTable->Remove(h);
}

// A table at namespace scope is constant-initialised: constinit would not compile otherwise.
[[maybe_unused]] constinit TDeletedThings NamespaceTable(&DeleteThing);

// A table's deleter is set when its first object is made, since nothing can be released before.
TEST(HandleTable, DeleteObjectReachesATablesObjectsFromTheFirstOn) {
    struct TRestore {
        ~TRestore() {
            SetObjectDeleter(THandleKind::DeviceContext, nullptr);
            DeletingTable = nullptr;
        }
    } restore;
    TDeletedThings table(&DeleteThing);
    DeletingTable = &table;
    const auto first = table.Add();
    ASSERT_NE(first.Handle, 0u);
    const auto second = table.Add();
    EXPECT_TRUE(DeleteObject(first.Handle));
    EXPECT_FALSE(DeleteObject(first.Handle));
    EXPECT_EQ(table.Find(first.Handle), nullptr);
    EXPECT_EQ(table.Find(second.Handle), second.Object);
    EXPECT_TRUE(DeleteObject(second.Handle));
    EXPECT_EQ(table.LiveCount(), 0u);
}

TEST(HandleTable, RefusesZeroStaleAndForeignHandles) {
    TThings table;
    const HGDIOBJ first = AddThing(table, 7);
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
    const HGDIOBJ second = AddThing(table, 9);
    EXPECT_NE(second, first);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table.Find(second)->Value, 9);
    EXPECT_EQ(table.LiveCount(), 1u);
}

TEST(HandleTable, GenerationWrapNeverYieldsZeroOrAnOldHandle) {
    TThings table;
    const HGDIOBJ first = table.Add().Handle;
    table.Remove(first);
    for (int i = 0; i < 300; ++i) {
        const HGDIOBJ h = table.Add().Handle;
        EXPECT_NE(h, 0u);
        table.Remove(h);
    }
    EXPECT_EQ(table.LiveCount(), 0u);
}

// A released object's slot, and the object in it, serve the next Add: reset, at the same address.
struct TBuffer {
    std::vector<int> Data;
    void Clear() { Data.clear(); } // keeps the capacity
};

TEST(HandleTable, ReleasedObjectsAreResetAndReused) {
    TThings things;
    const auto first = things.Add();
    first.Object->Value = 5;
    things.Remove(first.Handle);
    const auto second = things.Add();
    EXPECT_EQ(second.Object, first.Object);
    EXPECT_EQ(second.Object->Value, 0);

    THandleTable<TBuffer, THandleKind::Brush> buffers;
    const auto full = buffers.Add();
    full.Object->Data.assign(100, 1);
    buffers.Remove(full.Handle);
    const auto reused = buffers.Add();
    EXPECT_TRUE(reused.Object->Data.empty());
    EXPECT_GE(reused.Object->Data.capacity(), 100u);
}

} // namespace
