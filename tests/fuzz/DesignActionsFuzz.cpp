// SPDX-License-Identifier: MIT
// The designer's actions through the session interface, as the window and scripts call them, on
// a small form: any sequence leaves a form that reads back in both formats, whose every step
// undoes and redoes.
#include "DesignFuzz.h"

#include <climits>

namespace {

// Numbers near the ends of the range, where sums overflow, and ordinary ones.
int Number(TFuzzInput& in) {
    static const int kEdges[] = {INT_MIN, INT_MIN + 1, -100000, -1,          0,
                                 1,       32767,       100000,  INT_MAX - 1, INT_MAX};
    const std::uint8_t pick = in.Byte();
    if (pick < 32) return kEdges[pick % (sizeof kEdges / sizeof *kEdges)];
    return in.Int(-20, 235);
}

const char* const kPaths[] = {
    "Left",        "Top",         "Width",         "Height",
    "Caption",     "ButtonShape", "ButtonStyle",   "Enabled",
    "Font.Style",  "Font.Height", "Font.Name",     "ColorOptions.ButtonFace",
    "Anchors",     "PopupMenu",   "OnBtnTopClick", "Glyphs.PicTop",
    "Name",        "Tag",         "Visible",       "Cursor",
    "ClientWidth",
};
const char* const kValues[] = {
    "1",
    "-1",
    "0",
    "2147483647",
    "-2147483648",
    "99999999999",
    "'x'",
    "''",
    "#55296",
    "'a'#13#10'b'",
    "#$D800'x'",
    "shDiamond",
    "shEllipse",
    "stRaised",
    "True",
    "False",
    "[fsBold, fsItalic]",
    "[]",
    "clRed",
    "$00FF00",
    "[akLeft, akBottom]",
    "KvZarnButton2",
    "Form1",
    "nil",
    "GoUp",
    "'KvZarnButton9'",
    "'1st'",
    "crHandPoint",
    "(1 2)",
    "{00FF}",
};

// The pointer as a window reports it: on the form or a little outside.
int PointerAt(TFuzzInput& in) {
    return in.Int(-40, 215) + in.Int(0, 1) * 40;
}

template <typename T, std::size_t N> const T& Pick(TFuzzInput& in, const T (&table)[N]) {
    return table[in.Byte() % N];
}

std::vector<std::string> SomeNames(TDesignSession& s, TFuzzInput& in) {
    std::vector<std::string> names;
    for (const std::string& name : s.ComponentNames())
        if (in.Byte() & 1) names.push_back(name);
    if (in.Byte() % 8 == 0) names.push_back("Form1");
    return names;
}

TDesignButton Button(TFuzzInput& in) {
    static const TDesignButton kButtons[] = {TDesignButton::Left, TDesignButton::Right,
                                             TDesignButton::Middle};
    return Pick(in, kButtons);
}

void Act(TDesignSession& s, TFuzzInput& in, std::string& clipboard) {
    switch (in.Byte() % 20) {
    case 0:
        // A size of 0 takes the class's own.
        s.Drop("TKvZarnButton", Number(in), Number(in), in.Byte() & 1 ? Number(in) : 0,
               in.Byte() & 1 ? Number(in) : 0);
        break;
    case 1:
        s.Select(SomeNames(s, in));
        break;
    case 2:
        s.MoveSelection(Number(in), Number(in));
        break;
    case 3:
        s.SetSelectionBounds(Number(in), Number(in), Number(in), Number(in));
        break;
    case 4:
        s.SetProperty(Pick(in, kPaths), Pick(in, kValues));
        break;
    case 5: {
        std::string text;
        for (int n = in.Int(0, 12); n > 0; --n)
            text += static_cast<char>(in.Byte());
        s.SetStringProperty(Pick(in, kPaths), text);
        break;
    }
    case 6:
        s.DeleteSelection();
        break;
    case 7:
        s.CopySelection(clipboard);
        break;
    case 8:
        s.CutSelection(clipboard);
        break;
    case 9:
        // The clipboard as copied, or with a byte changed as another program might leave it.
        if (!clipboard.empty() && in.Byte() % 4 == 0)
            clipboard[in.Byte() * 7919u % clipboard.size()] = static_cast<char>(in.Byte());
        s.Paste(clipboard);
        break;
    case 10:
        s.Undo();
        break;
    case 11:
        s.Redo();
        break;
    case 12:
        s.PointerDown(PointerAt(in), PointerAt(in), Button(in), in.Int(0, 7));
        break;
    case 13:
        s.PointerMove(PointerAt(in), PointerAt(in), in.Int(0, 7));
        break;
    case 14:
        s.PointerUp(PointerAt(in), PointerAt(in), Button(in), in.Int(0, 7));
        break;
    case 15:
        s.Key(static_cast<TDesignKey>(in.Int(0, 5)), in.Int(0, 7));
        break;
    case 16:
        s.ChooseClass(in.Byte() & 1 ? "TKvZarnButton" : "");
        break;
    case 17:
        s.SetSnapToGrid(in.Byte() & 1);
        break;
    case 18:
        if (s.Testing())
            s.LeaveTestMode();
        else
            s.EnterTestMode();
        break;
    case 19:
        s.ClearBitmap(Pick(in, kPaths));
        s.UpdateFormPixels();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TDesignSession& session = design_fuzz::FreshSession();
    TFuzzInput in(data, size);
    std::string clipboard;
    for (int actions = 0; !in.Done() && actions < 64; ++actions)
        Act(session, in, clipboard);
    if (session.Testing()) session.LeaveTestMode();
    // A drag still held shows on the form until it ends; Escape takes it back, as undo would.
    session.Key(TDesignKey::Escape, 0);
    design_fuzz::CheckForm(session);
    return 0;
}
