// SPDX-License-Identifier: MIT
#include "platform/packages/Loader.h"

#include "platform/packages/PackageErrors.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Loads and unloads tables of units and checks the order in which their procedures run. The
// procedures write to a shared log, and each unit entry points at a global use count, so a test
// can compare both after each step. Two flags make one unit throw while it starts or stops.
// Because all of this state is global, the fixture resets it before each test.
std::vector<std::string> gLog;
bool gFailInit = false;
bool gFailFinit = false;

// The number is a template argument because a unit entry holds plain function pointers, which can
// carry no data of their own.
template <int N> void Init() {
    gLog.push_back("init " + std::to_string(N));
}
template <int N> void FInit() {
    gLog.push_back("finit " + std::to_string(N));
}
// The log line comes before the throw, so a failed start is still visible in the log.
void FailingInit() {
    gLog.push_back("init failing");
    if (gFailInit) throw std::runtime_error("unit cannot start");
}
void FailingFinit() {
    gLog.push_back("finit failing");
    if (gFailFinit) throw std::runtime_error("unit cannot stop");
}

// Use counts, indexed by unit number, with 4 for kFailing. The loader changes them through the
// pointers in the unit entries.
int gCounts[5];
const TUnitEntry kUnit1 = {"U1", &gCounts[1], &Init<1>, &FInit<1>};
const TUnitEntry kUnit2 = {"U2", &gCounts[2], &Init<2>, &FInit<2>};
const TUnitEntry kUnit3 = {"U3", &gCounts[3], &Init<3>, &FInit<3>};
const TUnitEntry kFailing = {"Failing", &gCounts[4], &FailingInit, &FailingFinit};
int gQuietCount = 0;
const TUnitEntry kQuiet = {"Quiet", &gQuietCount, nullptr, nullptr}; // no code of its own

class PackageLoader : public testing::Test {
protected:
    // The loader starts a unit only when its count rises from zero. A count left by an earlier
    // test, such as unit 1 after the failing initialisation, would suppress the "init" lines
    // expected here.
    void SetUp() override {
        gLog.clear();
        std::fill(std::begin(gCounts), std::end(gCounts), 0);
        gQuietCount = 0;
        gFailInit = gFailFinit = false;
    }
};

using V = std::vector<std::string>;

TEST_F(PackageLoader, InitialisesInOrderAndFinalisesInReverse) {
    // kQuiet stands in the middle to show that its null procedures are skipped without stopping
    // the units after it.
    const TUnitEntry* const units[] = {&kUnit1, &kQuiet, &kUnit2, &kUnit3};
    const TPackageInfoTable table = {4, units};
    PackageLoad(&table);
    EXPECT_EQ(gLog, (V{"init 1", "init 2", "init 3"}));
    // Four units with a count of one each, the one without procedures included.
    EXPECT_EQ(gCounts[1] + gCounts[2] + gCounts[3] + gQuietCount, 4);
    gLog.clear();
    PackageUnload(&table);
    EXPECT_EQ(gLog, (V{"finit 3", "finit 2", "finit 1"}));
    EXPECT_EQ(gCounts[1] + gCounts[2] + gCounts[3] + gQuietCount, 0);
}

TEST_F(PackageLoader, SharedUnitsStartOnceAndStopWithTheirLastUser) {
    const TUnitEntry* const a[] = {&kUnit1, &kUnit2};
    const TUnitEntry* const b[] = {&kUnit2, &kUnit3};
    const TPackageInfoTable ta = {2, a}, tb = {2, b};
    PackageLoad(&ta);
    PackageLoad(&tb);
    // Unit 2 is in both tables, but the second load only raises its count to 2 and does not start
    // it again.
    EXPECT_EQ(gLog, (V{"init 1", "init 2", "init 3"}));
    EXPECT_EQ(gCounts[2], 2);
    PackageUnload(&ta);
    // Unit 2 would be first in reverse order, but table b still uses it, so only unit 1 stops.
    EXPECT_EQ(gLog.back(), "finit 1");
    EXPECT_EQ(gCounts[2], 1);
    PackageUnload(&tb);
    // Unloading b goes backwards: unit 3 stops, then unit 2, whose count now reaches zero.
    EXPECT_EQ(gLog, (V{"init 1", "init 2", "init 3", "finit 1", "finit 3", "finit 2"}));
    // A table unloaded once too often leaves the counts at zero.
    PackageUnload(&tb);
    EXPECT_EQ(gCounts[2], 0);
    EXPECT_EQ(gLog.size(), 6u);
}

TEST_F(PackageLoader, AFailingInitialisationUndoesTheUnitsItStarted) {
    const TUnitEntry* const shared[] = {&kUnit1};
    const TPackageInfoTable first = {1, shared};
    PackageLoad(&first); // unit 1 is in use already and must stay so
    const TUnitEntry* const units[] = {&kUnit1, &kUnit2, &kFailing, &kUnit3};
    const TPackageInfoTable table = {4, units};
    gFailInit = true;
    gLog.clear();
    EXPECT_THROW(PackageLoad(&table), std::runtime_error);
    // Unit 1 only had its count raised and lowered again, so it appears nowhere. Unit 2 was
    // started by this load and is stopped. The failing unit never finished starting, so its
    // finalisation does not run, and unit 3 was not reached.
    EXPECT_EQ(gLog, (V{"init 2", "init failing", "finit 2"}));
    EXPECT_EQ(gCounts[1], 1);
    EXPECT_EQ(gCounts[2], 0);
    EXPECT_EQ(gCounts[3], 0);
    EXPECT_EQ(gCounts[4], 0);
}

TEST_F(PackageLoader, AFailingFinalisationLetsTheOthersStop) {
    const TUnitEntry* const units[] = {&kUnit1, &kFailing, &kUnit2};
    const TPackageInfoTable table = {3, units};
    PackageLoad(&table);
    gFailFinit = true;
    gLog.clear();
    EXPECT_THROW(PackageUnload(&table), std::runtime_error);
    // The error reaches the caller only after unit 1, which comes later in reverse order, has
    // stopped as well.
    EXPECT_EQ(gLog, (V{"finit 2", "finit failing", "finit 1"}));
    // The unit whose finalisation threw gives up its count too, so it can be started again.
    EXPECT_EQ(gCounts[1] + gCounts[2] + gCounts[4], 0);
}

TEST_F(PackageLoader, RefusesMalformedTablesBeforeRunningAnything) {
    const TUnitEntry noCount = {"NoCount", nullptr, &Init<3>, &FInit<3>};
    const TUnitEntry noName = {nullptr, &gCounts[3], &Init<3>, &FInit<3>};
    // A valid unit comes first in these lists. A loader that checked entries only as it reached
    // them would already have started unit 1, which the empty log and the zero count below rule
    // out.
    const TUnitEntry* const withNull[] = {&kUnit1, nullptr};
    const TUnitEntry* const withNoCount[] = {&kUnit1, &noCount};
    const TUnitEntry* const withNoName[] = {&kUnit1, &noName};
    // The counts -1 and 70000 do not match the two-entry array, so they must be refused before the
    // list is read.
    const TPackageInfoTable tables[] = {
        {-1, withNull}, {70000, withNull}, {1, nullptr},
        {2, withNull},  {2, withNoCount},  {2, withNoName},
    };
    EXPECT_THROW(PackageLoad(nullptr), EPackageError);
    for (const TPackageInfoTable& t : tables) {
        EXPECT_THROW(PackageLoad(&t), EPackageError) << t.UnitCount;
        EXPECT_THROW(PackageUnload(&t), EPackageError) << t.UnitCount;
    }
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(gCounts[1], 0);
    // A null list is accepted when the count is zero, since there is nothing to read from it.
    const TPackageInfoTable empty = {0, nullptr};
    EXPECT_NO_THROW(PackageLoad(&empty));
}

} // namespace
