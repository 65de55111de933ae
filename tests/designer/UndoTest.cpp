// Undo and redo of every design action, back to the identical form text; the modified mark.
#include "DesignerFixture.h"

namespace {

// Performs design actions on a session and compares the complete form text after each step, so a
// property that an undo misses shows up wherever it is. A list of texts, one per state, is walked
// backwards with undo and forwards with redo. The other tests look at what goes along with the
// steps: the selection, the end of redo and the modified mark.
const std::string kGlyphs = std::string(ZARN_EXAMPLES) + "/glyphs/";

class Undoing : public DesignerTest {
protected:
    // Hides the fixture's helper of the same name. A single move event carries the pointer the
    // whole way.
    void Drag(int x0, int y0, int x1, int y1) {
        Session->PointerDown(x0, y0, TDesignButton::Left, 0);
        Session->PointerMove(x1, y1, 0);
        Session->PointerUp(x1, y1, TDesignButton::Left, 0);
    }
};

TEST_F(Undoing, AnySequenceOfActionsUndoesAndRedoesToTheIdenticalText) {
    Ok(Session->Open(FormData("every-property.txt")));
    // Shared by the actions through the reference capture: the cut fills it and both pastes read
    // it, so the cut has to come first.
    std::string clipboard;
    // The order matters, as an action works on the form and selection left by the one before; the
    // property actions, for instance, act on the button that was dropped second. An action must
    // make exactly one undo step, because the loops below undo and redo once per entry.
    const std::vector<std::pair<const char*, std::function<TDesignResult()>>> actions = {
        {"drop", [&] { return Session->Drop("TKvZarnButton", 150, 20, 0, 0); }},
        {"drop sized", [&] { return Session->Drop("TKvZarnButton", 150, 100, 60, 40); }},
        {"move", [&] { return Session->MoveSelection(3, 4); }},
        {"bounds", [&] { return Session->SetSelectionBounds(160, 110, 70, 50); }},
        {"key move", [&] { return Session->Key(TDesignKey::Left, 0); }},
        {"key resize", [&] { return Session->Key(TDesignKey::Down, dsShift | dsCtrl); }},
        {"drag",
         [&] {
             // Starts 10 pixels inside the corner set by the bounds action, clear of the grab
             // handles, so it moves the control and does not resize it.
             Drag(170, 120, 200, 130);
             // Dragging gives no result of its own, so a default one stands for success; a drag
             // without effect is caught by the comparison of texts.
             return TDesignResult{};
         }},
        {"enumeration", [&] { return Session->SetProperty("ButtonShape", "shDiamond"); }},
        {"colour", [&] { return Session->SetProperty("ColorOptions.ButtonFace", "$00123456"); }},
        {"set element", [&] { return Session->SetProperty("Anchors.akRight", "True"); }},
        {"string", [&] { return Session->SetStringProperty("Caption", "up\r\ndown"); }},
        {"event", [&] { return Session->BindDefaultEvent("OnBtnLeftClick"); }},
        {"glyph", [&] { return Session->LoadBitmap("Glyphs.PicLeft", kGlyphs + "star.png"); }},
        {"reference", [&] { return Session->SetProperty("PopupMenu", "PopupMenu1"); }},
        {"select all and move",
         [&] {
             // Selecting makes no undo step, so this entry still counts as one.
             Ok(Session->Select({"KvZarnButton1", "KvZarnButton2", "KvZarnButton3"}));
             return Session->MoveSelection(-1, -1);
         }},
        {"cut", [&] { return Session->CutSelection(clipboard); }},
        {"paste", [&] { return Session->Paste(clipboard); }},
        {"paste again", [&] { return Session->Paste(clipboard); }},
        {"clear glyph",
         [&] {
             Ok(Session->Select({"KvZarnButton3"}));
             // This changes the text only if the bitmap loaded earlier came through the cut and
             // paste.
             return Session->ClearBitmap("Glyphs.PicLeft");
         }},
        {"delete",
         [&] {
             Ok(Session->Select({"PopupMenu1"}));
             return Session->DeleteSelection();
         }},
        {"form text",
         [&] {
             std::string text = Session->FormText();
             // The 17 characters are the exact length of the text searched for. If it were not
             // found, replace would throw and the test would fail.
             text.replace(text.find("Caption = 'Form1'"), 17, "Caption = 'Edited'");
             return Session->ApplyFormText(text);
         }},
        {"form property", [&] { return Session->SetProperty("Color", "clNavy"); }},
    };
    // texts[i] is the form after i actions, so the list is one longer than the actions: 22 actions
    // give 23 texts.
    std::vector<std::string> texts = {Session->FormText()};
    for (const auto& [name, action] : actions) {
        const TDesignResult r = action();
        ASSERT_TRUE(r.Ok) << name << ": " << r.Error;
        texts.push_back(Session->FormText());
        // An action without effect would make its undo and redo comparisons pass without proving
        // anything.
        ASSERT_NE(texts.back(), texts[texts.size() - 2]) << name << " changed nothing";
    }
    // Undoing action i - 1 leads from texts[i] to texts[i - 1]; the loop stops at 1, since
    // texts[0] has nothing before it.
    for (std::size_t i = texts.size() - 1; i > 0; --i) {
        Ok(Session->Undo());
        ASSERT_EQ(Session->FormText(), texts[i - 1]) << "undoing " << actions[i - 1].first;
    }
    // Compared with the file itself, so opening and writing the form must also reproduce it
    // exactly.
    EXPECT_EQ(Session->FormText(), ReadFile(FormData("every-property.txt")));
    EXPECT_EQ(Session->Undo().Error, "there is nothing to undo");
    for (std::size_t i = 1; i < texts.size(); ++i) {
        Ok(Session->Redo());
        ASSERT_EQ(Session->FormText(), texts[i]) << "redoing " << actions[i - 1].first;
    }
    EXPECT_EQ(Session->Redo().Error, "there is nothing to redo");
}

TEST_F(Undoing, UndoBringsTheSelectionBackAndANewActionEndsRedo) {
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    Ok(Session->Drop("TKvZarnButton", 80, 0, 0, 0));
    Ok(Session->Select({"KvZarnButton1"}));
    Ok(Session->MoveSelection(0, 8));
    // Selects the other button before the undo, so the selection checked below can only have come
    // from the undo.
    Ok(Session->Select({"KvZarnButton2"}));
    Ok(Session->Undo());
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton1"});
    EXPECT_TRUE(Session->CanRedo());
    // A new action after an undo starts another course, and the undone move can no longer be
    // redone.
    Ok(Session->SetProperty("Tag", "5"));
    EXPECT_FALSE(Session->CanRedo());
}

TEST_F(Undoing, TheModifiedMarkFollowsTheSavedState) {
    TTempFolder folder;
    EXPECT_FALSE(Session->Modified());
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    EXPECT_TRUE(Session->Modified());
    Ok(Session->Undo());
    EXPECT_FALSE(Session->Modified());
    Ok(Session->Redo());
    // Saved with the button present, so from here on the unmodified state is the one after the
    // drop, no longer the empty form.
    Ok(Session->Save(folder / "form.dfm", TDesignFormat::Text));
    EXPECT_FALSE(Session->Modified());
    Ok(Session->Undo());
    EXPECT_TRUE(Session->Modified()) << "the saved file has the button";
    // Going forward again reaches the saved state, and the mark clears without another save.
    Ok(Session->Redo());
    EXPECT_FALSE(Session->Modified());
    Ok(Session->SetProperty("Tag", "1"));
    EXPECT_TRUE(Session->Modified());
}

} // namespace
