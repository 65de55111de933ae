// SPDX-License-Identifier: MIT
// The region and fill calls the button makes, in order, with their arguments: the executable is
// linked with the region calls wrapped (--wrap), so that every call from the control's code
// passes through a recorder here on its way to the real one. Regions are named by the order in
// which the recording saw them made, or by the field of the last paint that holds them.
#include "FaceFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

extern "C" {
// Turns the region calls of a paint or a pointer move into a list of short strings and compares it
// with the list expected. With --wrap the linker sends a call of a wrapped symbol to its __wrap_
// function, while __real_ plus the same symbol reaches the genuine one; both are declared extern
// "C" because their names already hold the mangled symbol. Each wrapper logs into one global
// recorder and passes its arguments on unchanged. The fixture's Start clears and arms that
// recorder, and Stop disarms it and returns the list. A changed parameter type changes the mangled
// name, so the wrapper must then be renamed too.
HRGN __real__Z17CreateEllipticRgniiii(int l, int t, int r, int b);
HRGN __real__Z13CreateRectRgniiii(int l, int t, int r, int b);
HRGN __real__Z16CreatePolygonRgnPK6TPointii(const TPoint* points, int count, int mode);
int __real__Z10CombineRgnjjji(HRGN dest, HRGN a, HRGN b, int mode);
int __real__Z9OffsetRgnjii(HRGN rgn, int dx, int dy);
bool __real__Z7FillRgnjjj(HDC dc, HRGN rgn, HBRUSH brush);
bool __real__Z12DeleteObjectj(HGDIOBJ object);
}

namespace {

struct TRecorder {
    // Off outside Start and Stop, so the paint that the TPaintedButton constructor does before
    // Start leaves no trace.
    bool On = false;
    std::vector<std::string> Calls;
    std::map<HRGN, std::string> Names;

    // Zero and unknown handles get fixed words, so an expected list never depends on a handle's
    // numeric value. The map is searched first, so a name stored for zero would win over "0".
    std::string Name(HRGN h) {
        const auto it = Names.find(h);
        return it == Names.end() ? (h == 0 ? "0" : "old") : it->second;
    }
    HRGN Made(HRGN h, std::string call) {
        if (!On) return h;
        // The right side is evaluated before the subscript inserts (C++17), so an empty map gives
        // r1. After Start has named six different fields, the first region made would be r7. The
        // numbers stay distinct only while no handle value comes back within a run, since a
        // repeated key would not enlarge the map.
        Names[h] = "r" + std::to_string(Names.size() + 1);
        Calls.push_back(call + " -> " + Names[h]);
        return h;
    }
    void Add(std::string call) {
        if (On) Calls.push_back(std::move(call));
    }
};

// Global because the wrappers are free functions with fixed signatures and have no other way to
// reach the running test.
TRecorder gRecorder;

std::string Box(int l, int t, int r, int b) {
    return std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " +
           std::to_string(b);
}

// An unlisted mode shows as "?", which makes the comparison fail visibly instead of dropping the
// call.
const char* ModeName(int mode) {
    switch (mode) {
    case RGN_AND:
        return "AND";
    case RGN_OR:
        return "OR";
    case RGN_XOR:
        return "XOR";
    default:
        return "?";
    }
}

} // namespace

extern "C" {
// A creation is logged after the real call, because the entry needs the handle it returned; the
// wrappers that take an existing region log first.
HRGN __wrap__Z17CreateEllipticRgniiii(int l, int t, int r, int b) {
    return gRecorder.Made(__real__Z17CreateEllipticRgniiii(l, t, r, b), "E " + Box(l, t, r, b));
}
HRGN __wrap__Z13CreateRectRgniiii(int l, int t, int r, int b) {
    return gRecorder.Made(__real__Z13CreateRectRgniiii(l, t, r, b), "R " + Box(l, t, r, b));
}
HRGN __wrap__Z16CreatePolygonRgnPK6TPointii(const TPoint* points, int count, int mode) {
    std::string call = "P";
    for (int i = 0; i < count; ++i)
        call += " " + std::to_string(points[i].X) + "," + std::to_string(points[i].Y);
    // Only a mode other than ALTERNATE is written out, so a plain "P ..." in an expected list also
    // asserts ALTERNATE.
    if (mode != ALTERNATE) call += " winding";
    return gRecorder.Made(__real__Z16CreatePolygonRgnPK6TPointii(points, count, mode), call);
}
int __wrap__Z10CombineRgnjjji(HRGN dest, HRGN a, HRGN b, int mode) {
    gRecorder.Add("C " + gRecorder.Name(dest) + " = " + gRecorder.Name(a) + " " + ModeName(mode) +
                  " " + gRecorder.Name(b));
    return __real__Z10CombineRgnjjji(dest, a, b, mode);
}
int __wrap__Z9OffsetRgnjii(HRGN rgn, int dx, int dy) {
    gRecorder.Add("O " + gRecorder.Name(rgn) + " " + std::to_string(dx) + " " + std::to_string(dy));
    return __real__Z9OffsetRgnjii(rgn, dx, dy);
}
bool __wrap__Z7FillRgnjjj(HDC dc, HRGN rgn, HBRUSH brush) {
    // The brush is not recorded, so these lists fix the order of the fills but say nothing of
    // their colours.
    gRecorder.Add("F " + gRecorder.Name(rgn));
    return __real__Z7FillRgnjjj(dc, rgn, brush);
}
// Brushes come and go with the canvas's colour: only regions (and zero) are recorded.
bool __wrap__Z12DeleteObjectj(HGDIOBJ object) {
    // The kind and the name are looked up before the real call destroys the object.
    if (object == 0 || HandleKindOf(object) == THandleKind::Region)
        gRecorder.Add("D " + gRecorder.Name(object));
    return __real__Z12DeleteObjectj(object);
}
}

namespace {

// What the calls of a run between Start and Stop were.
class CallOrder : public ::testing::Test {
protected:
    void Start(const TKvZarnButton* fieldsOf = nullptr) {
        // Also drops the names of an earlier run, so regions made before this Start read as "old"
        // unless fieldsOf names them.
        gRecorder = {};
        if (fieldsOf) {
            gRecorder.Names = {
                {fieldsOf->FaceRegion(), "face"},     {fieldsOf->TopRegion(), "top"},
                {fieldsOf->BottomRegion(), "bottom"}, {fieldsOf->LeftRegion(), "left"},
                {fieldsOf->RightRegion(), "right"},   {fieldsOf->CenterRegion(), "centre"}};
        }
        gRecorder.On = true;
    }
    std::vector<std::string> Stop() {
        gRecorder.On = false;
        return gRecorder.Calls;
    }
};

// The bevel fill of a region: up-left, down-right, in place.
std::vector<std::string> Bevel(const std::string& r) {
    // The three offsets add up to zero (-1 + 2 - 1), so the region ends where it began and still
    // fits the pointer positions tested against it.
    return {"O " + r + " -1 -1", "F " + r, "O " + r + " 2 2", "F " + r,
            "O " + r + " -1 -1", "F " + r};
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Fits only a run that follows an earlier paint: six handles the recorder never saw made are
// deleted before anything is built.
const std::vector<std::string> kFreeOld = {"D old", "D old", "D old", "D old", "D old", "D old"};

// For 73 by 49 the inner ellipse is inset by a quarter, 18 and 12, and the centre by 3 more, 21
// and 15. The centre's box is made twice: r8 stays the centre, while r9 grows into the whole face
// by taking in top, bottom, left and right.
TEST_F(CallOrder, AFlatEllipsePaintsItsRimThenBuildsAndPaintsItsFace) {
    TPaintedButton p(73, 49, shEllipse, stFlat);
    Start();
    p.Paint();
    const std::vector<std::string> want = Join({
        kFreeOld,
        {"E 1 1 72 48 -> r1"},
        Bevel("r1"),
        {"D r1",
         "E 2 2 71 47 -> r2",
         "E 18 12 55 37 -> r3",
         "C r2 = r2 XOR r3",
         "D r3",
         "P 3,1 69,1 36,22 -> r4",
         "C r4 = r4 AND r2",
         "P 1,3 1,45 34,24 -> r5",
         "C r5 = r5 AND r2",
         "P 3,47 69,47 36,26 -> r6",
         "C r6 = r6 AND r2",
         "P 71,45 71,3 38,24 -> r7",
         "C r7 = r7 AND r2",
         "E 21 15 52 34 -> r8",
         "E 21 15 52 34 -> r9",
         "D r2",
         "C r9 = r9 OR r4",
         "C r9 = r9 OR r6",
         "C r9 = r9 OR r5",
         "C r9 = r9 OR r7"},
        Bevel("r9"),
    });
    EXPECT_EQ(Stop(), want);
}

// The ellipse cut out is inset by three tenths, 22 and 15, and the XOR with the full box leaves
// all of the box outside it. The rhombi are clipped to that remainder.
TEST_F(CallOrder, ARaisedDiamondHasNoRimAndCutsItsRhombiFromTheBox) {
    TPaintedButton p(73, 49, shDiamond, stRaised);
    Start();
    p.Paint();
    const std::vector<std::string> want = Join({
        kFreeOld,
        {"E 22 15 51 34 -> r1", "R 0 0 73 49 -> r2", "C r1 = r1 XOR r2", "D r2",
         "P 20,13 36,3 52,12 36,22 -> r3", "C r3 = r3 AND r1", "P 3,24 18,14 34,24 18,34 -> r4",
         "C r4 = r4 AND r1", "P 21,35 36,26 52,35 36,45 -> r5", "C r5 = r5 AND r1",
         "P 38,24 54,14 69,24 54,34 -> r6", "C r6 = r6 AND r1", "E 25 18 48 31 -> r7",
         "E 25 18 48 31 -> r8", "D r1", "C r8 = r8 OR r3", "C r8 = r8 OR r5", "C r8 = r8 OR r4",
         "C r8 = r8 OR r6"},
        Bevel("r8"),
    });
    EXPECT_EQ(Stop(), want);
}

// Builds the form by hand, because TPaintedButton already paints in its constructor and the fields
// would no longer be zero. No bounds are set, so the rhombus 36,1 71,24 36,47 1,24 also checks the
// default size of 73 by 49.
TEST_F(CallOrder, TheFirstPaintFreesTheZeroFieldsAndAFlatDiamondItsRhombicRim) {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(73, 49);
    auto* button = new TKvZarnButton(form.get());
    button->SetParent(form.get());
    button->SetButtonShape(shDiamond);
    Start();
    form->ProcessPaint();
    const std::vector<std::string> calls = Stop();
    // The 15 are six deletions, the rim's creation, six bevel steps, the rim's deletion and the
    // first face ellipse. The assertion keeps begin() + 15 within the list.
    ASSERT_GE(calls.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 15),
              Join({{"D 0", "D 0", "D 0", "D 0", "D 0", "D 0", "P 36,1 71,24 36,47 1,24 -> r1"},
                    Bevel("r1"),
                    {"D r1", "E 22 15 51 34 -> r2"}}));
}

TEST_F(CallOrder, AMoveIntoARegionRepaintsTheFaceThenRaisesThatRegion) {
    TPaintedButton p(73, 49);
    Start(p.Button);
    p.Move(36, 8); // the top region
    // No creation or deletion appears: a move must reuse the regions of the last paint.
    EXPECT_EQ(Stop(), Join({Bevel("face"), Bevel("top")}));
}

} // namespace
