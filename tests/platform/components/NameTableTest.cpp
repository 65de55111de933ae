// SPDX-License-Identifier: MIT
#include "platform/components/NameTable.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct TNamed {
    std::string FName;
    const std::string& Name() const { return FName; }
};

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Random entries, removals and renames over few names, so that probe runs collide and get
// emptied from their middle; every name is looked up in another case than it was given.
TEST(NameTableTest, AgreesWithAMapOfUpperCasedNames) {
    std::vector<TNamed> pool(200);
    TNameTable<TNamed> table;
    std::map<std::string, TNamed*> model;
    std::mt19937 random(11);
    const auto name = [&] { return "Button" + std::to_string(random() % 300); };
    const auto check = [&] {
        for (int n = 0; n < 300; ++n) {
            const std::string lower = "button" + std::to_string(n);
            const auto found = model.find(Upper(lower));
            ASSERT_EQ(table.Find(lower), found == model.end() ? nullptr : found->second) << lower;
        }
    };
    for (int step = 0; step < 20000; ++step) {
        TNamed& item = pool[random() % pool.size()];
        const bool entered = !item.FName.empty();
        if (entered) {
            table.Remove(&item);
            model.erase(Upper(item.FName));
            item.FName.clear();
        }
        if (random() % 2 == 0) continue;
        std::string next = name();
        if (model.contains(Upper(next))) continue;
        if (random() % 2) next = Upper(next);
        item.FName = next;
        table.Add(&item);
        model[Upper(next)] = &item;
        if (step % 1000 == 0) check();
    }
    check();
}

TEST(NameTableTest, AnItemTakesTheNamesPlaceAndRemovingAnotherLeavesIt) {
    TNamed a{"Edit1"}, b{"EDIT1"};
    TNameTable<TNamed> table;
    EXPECT_EQ(table.Find("Edit1"), nullptr);
    table.Reserve(100);
    table.Add(&a);
    EXPECT_EQ(table.Find("eDiT1"), &a);
    table.Add(&b);
    EXPECT_EQ(table.Find("edit1"), &b);
    table.Remove(&a);
    EXPECT_EQ(table.Find("edit1"), &b);
    table.Remove(&b);
    EXPECT_EQ(table.Find("edit1"), nullptr);
    EXPECT_EQ(table.Find("Edit"), nullptr);
}

} // namespace
