// SPDX-License-Identifier: MIT
// Undo and redo of every design action, back to the identical form text; the modified mark;
// the history's memory budget.
#include "DesignerFixture.h"

#include <random>

namespace {

// Drives a session through edits and compares the form with copies taken on the way; the modified
// mark and the history's limit are checked as well. Fixed lists of actions go to
// ExpectUndoAndRedoRestoreEveryText, while the random test keeps its own timeline of copies and an
// index that moves with undo, redo and new steps. That index relies on one rule: an action that
// succeeds adds one step, and a refused one adds none. Selecting and testing the form are not
// steps. The folder named here holds the pictures loaded into glyph slots.
const std::string kGlyphs = std::string(ZARN_EXAMPLES) + "/glyphs/";

class Undoing : public DesignerTest {};

TEST_F(Undoing, AnySequenceOfActionsUndoesAndRedoesToTheIdenticalText) {
    Ok(Session->Open(FormData("every-property.txt")));
    EXPECT_EQ(Session->FormText(), ReadFile(FormData("every-property.txt")));
    // Shared by reference: cut fills it when its action runs, and the pastes after it read it.
    std::string clipboard;
    // The list is one sequence: a drop selects its button, and the edits after it act on that
    // selection until a later entry selects again.
    const TActions actions = {
        {"drop", [&] { return Session->Drop("TKvZarnButton", 150, 20, 0, 0); }},
        {"drop sized", [&] { return Session->Drop("TKvZarnButton", 150, 100, 60, 40); }},
        {"move", [&] { return Session->MoveSelection(3, 4); }},
        {"bounds", [&] { return Session->SetSelectionBounds(160, 110, 70, 50); }},
        {"key move", [&] { return Session->Key(TDesignKey::Left, 0); }},
        {"key resize", [&] { return Session->Key(TDesignKey::Down, dsShift | dsCtrl); }},
        {"drag",
         [&] {
             // The press at (170, 120) relies on the bounds entry, which put the button at (160,
             // 110) with 70 x 50.
             Drag(170, 120, 200, 130);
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
             Ok(Session->Select({"KvZarnButton1", "KvZarnButton2", "KvZarnButton3"}));
             return Session->MoveSelection(-1, -1);
         }},
        {"cut", [&] { return Session->CutSelection(clipboard); }},
        {"paste", [&] { return Session->Paste(clipboard); }},
        {"paste again", [&] { return Session->Paste(clipboard); }},
        {"clear glyph",
         [&] {
             // The cut took this button away; it can be selected here because the pastes brought
             // buttons back.
             Ok(Session->Select({"KvZarnButton3"}));
             return Session->ClearBitmap("Glyphs.PicLeft");
         }},
        {"delete",
         [&] {
             // The reference entry pointed a button at this menu, so undo has to bring back the
             // component and what refers to it.
             Ok(Session->Select({"PopupMenu1"}));
             return Session->DeleteSelection();
         }},
        {"form text",
         [&] {
             std::string text = Session->FormText();
             // 17 is the length of Caption = 'Form1', so the new caption replaces the old one
             // whole.
             text.replace(text.find("Caption = 'Form1'"), 17, "Caption = 'Edited'");
             return Session->ApplyFormText(text);
         }},
        {"form property", [&] { return Session->SetProperty("Color", "clNavy"); }},
    };
    ExpectUndoAndRedoRestoreEveryText(actions);
}

TEST_F(Undoing, BoundsAtTheEndOfTheRangeGoBackTogether) {
    Ok(Session->Drop("TKvZarnButton", 55, 63, 0, 0));
    const std::string before = Session->FormText();
    // Put back one side at a time, the old Top under the new Height would pass the range.
    Ok(Session->SetSelectionBounds(229, -20, 219, 2147483646));
    const std::string after = Session->FormText();
    Ok(Session->Undo());
    EXPECT_EQ(Session->FormText(), before);
    Ok(Session->Redo());
    EXPECT_EQ(Session->FormText(), after);
}

TEST_F(Undoing, UndoBringsTheSelectionBackAndANewActionEndsRedo) {
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    Ok(Session->Drop("TKvZarnButton", 80, 0, 0, 0));
    Ok(Session->Select({"KvZarnButton1"}));
    Ok(Session->MoveSelection(0, 8));
    Ok(Session->Select({"KvZarnButton2"}));
    // Undoes the move, not the selecting after it, and brings back the selection the move was made
    // with.
    Ok(Session->Undo());
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton1"});
    EXPECT_TRUE(Session->CanRedo());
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
    // Saving keeps the history but makes this point the unmodified one, so the undo below sets the
    // mark and the redo clears it.
    Ok(Session->Save(folder / "form.dfm", TDesignFormat::Text));
    EXPECT_FALSE(Session->Modified());
    Ok(Session->Undo());
    EXPECT_TRUE(Session->Modified()) << "the saved file has the button";
    Ok(Session->Redo());
    EXPECT_FALSE(Session->Modified());
    Ok(Session->SetProperty("Tag", "1"));
    EXPECT_TRUE(Session->Modified());
}

// A form of many buttons as another tool might write it: identifiers in lower case, a menu that
// some refer to.
std::string LargeFormText(int buttons) {
    std::string text = "object Form1: TForm1\r\n  Caption = 'Large'\r\n  ClientWidth = 800\r\n"
                       "  ClientHeight = 600\r\n  object PopupMenu1: TPopupMenu\r\n  end\r\n";
    // Twenty buttons to a row, 40 apart, with rows 30 apart: i = 25 gives Left 200 and Top 30. At
    // 36 x 26 they do not touch, and 200 of them fill ten rows.
    for (int i = 0; i < buttons; ++i) {
        text += "  object KvZarnButton" + std::to_string(i + 1) + ": TKvZarnButton\r\n";
        text += "    Left = " + std::to_string(i % 20 * 40) + "\r\n";
        text += "    Top = " + std::to_string(i / 20 * 30) + "\r\n";
        text += "    Width = 36\r\n    Height = 26\r\n";
        if (i % 3 == 0) text += "    ButtonShape = shdiamond\r\n";
        if (i % 7 == 0) text += "    PopupMenu = PopupMenu1\r\n";
        text += "  end\r\n";
    }
    return text + "end\r\n";
}

TEST_F(Undoing, ALongRandomSequenceOfActionsOnALargeFormUndoesAndRedoesExactly) {
    TTempFolder folder;
    const std::string path = folder / "large.dfm";
    const std::string file = LargeFormText(200);
    // Binary mode keeps the CR LF pairs as built, and the temporary stream closes at the end of
    // this statement, before Open reads the file.
    std::ofstream(path, std::ios::binary) << file;
    Ok(Session->Open(path));
    ASSERT_EQ(Session->FormText(), file);

    // The fixed seed makes a failure repeatable with the same compiler and library; in others the
    // distribution and the order in which arguments are evaluated may differ.
    std::mt19937 random(24);
    // Gives 0 to n - 1, so n must be at least 1.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto coordinate = [&] { return pick(700); };
    std::string clipboard;
    // The tools make no step when there is nothing to change: as refused.
    const auto tool = [&](const std::function<TDesignResult()>& action) {
        const std::string before = Session->FormText();
        const TDesignResult r = action();
        // Turns a success without a change into a refusal. The loop would otherwise add a timeline
        // entry with no undo step behind it, and later undos would be compared with the wrong
        // copy.
        return r && Session->FormText() == before ? TDesignResult::Refused("nothing changed") : r;
    };
    static const TDesignAlign kAligns[] = {TDesignAlign::Left, TDesignAlign::Bottom,
                                           TDesignAlign::VCenter, TDesignAlign::ParentHCenter};
    // Each action either makes one undo step or is refused and changes nothing.
    const std::vector<std::function<TDesignResult()>> actions = {
        [&] { return Session->Drop("TKvZarnButton", coordinate(), coordinate(), pick(60), 0); },
        [&] { return Session->MoveSelection(pick(41) - 20, pick(41) - 20); },
        [&] { return Session->SetSelectionBounds(coordinate(), coordinate(), pick(90), 30); },
        [&] { return Session->Key(TDesignKey::Right, pick(2) ? unsigned{dsShift} : 0u); },
        [&] { return Session->SetProperty("ButtonShape", pick(2) ? "shEllipse" : "shDiamond"); },
        [&] { return Session->SetStringProperty("Caption", "c" + std::to_string(pick(9))); },
        [&] { return Session->SetProperty("Tag", std::to_string(pick(5))); },
        [&] { return Session->SetProperty("Font.Style.fsBold", pick(2) ? "True" : "False"); },
        [&] { return Session->SetProperty("PopupMenu", pick(2) ? "PopupMenu1" : "nil"); },
        [&] { return Session->SetProperty("Name", "'Named" + std::to_string(pick(1000)) + "'"); },
        [&] { return Session->SetProperty("OnBtnLeftClick", pick(2) ? "GoLeft" : "nil"); },
        [&] { return Session->LoadBitmap("Glyphs.PicTop", kGlyphs + "dot.bmp"); },
        [&] { return Session->DeleteSelection(); },
        [&] { return Session->CutSelection(clipboard); },
        [&] {
            // Until a cut has filled the clipboard there is nothing to paste; refusing here keeps
            // to one step or no change.
            return clipboard.empty() ? TDesignResult::Refused("nothing cut")
                                     : Session->Paste(clipboard);
        },
        [&] { return tool([&] { return Session->AlignSelection(kAligns[pick(4)]); }); },
        [&] {
            return tool([&] {
                return Session->SizeSelection(TDesignDimension::Height, TDesignSizeTo::Largest);
            });
        },
        [&] { return tool([&] { return Session->SpaceSelection(TDesignSpacing::Down); }); },
        [&] {
            return tool([&] { return pick(2) ? Session->BringToFront() : Session->SendToBack(); });
        },
    };
    // timeline[at] is the form as it is now and timeline[0] the opened file; entries past at are
    // the states redo can reach.
    std::vector<TFormCopy> timeline = {Copy()};
    std::size_t at = 0;
    for (int i = 0; i < 300; ++i) {
        // Of ten kinds, 0 undoes, 1 redoes, 2 selects and 3 tests the form; 4 to 9 edit. An undo
        // at the start or a redo at the end falls through to an edit.
        const int kind = pick(10);
        if (kind == 0 && at > 0) {
            Ok(Session->Undo());
            ASSERT_EQ(Copy(), timeline[--at]) << "undo at action " << i;
            continue;
        }
        if (kind == 1 && at + 1 < timeline.size()) {
            Ok(Session->Redo());
            ASSERT_EQ(Copy(), timeline[++at]) << "redo at action " << i;
            continue;
        }
        if (kind == 2) {
            // Some of the components, the menu and renamed ones among them.
            const std::vector<std::string> names = Session->ComponentNames();
            std::vector<std::string> chosen;
            // One to three picks, and the same name may come up twice.
            for (int n = pick(3) + 1; n > 0; --n)
                chosen.push_back(
                    names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))]);
            Ok(Session->Select(chosen));
            continue;
        }
        if (kind == 3) {
            // Testing must neither change the form nor add a step: at stays where it is, and a
            // stray step would show at a later undo.
            Ok(Session->EnterTestMode());
            Click(coordinate(), coordinate());
            Session->LeaveTestMode();
            ASSERT_EQ(Copy(), timeline[at]) << "testing at action " << i;
            continue;
        }
        const TDesignResult r =
            actions[static_cast<std::size_t>(pick(static_cast<int>(actions.size())))]();
        if (!r.Ok) {
            ASSERT_EQ(Copy(), timeline[at]) << "refused at action " << i << ": " << r.Error;
            continue;
        }
        // Cuts off the redo states, then appends. With at = 2 and 5 entries, at becomes 3, entries
        // 0 to 2 stay and the new copy lands at index 3.
        timeline.resize(++at);
        timeline.push_back(Copy());
    }
    // Reaches the first entry only if the history still holds all the steps, so the default budget
    // has to be large enough for the whole run.
    while (at > 0) {
        Ok(Session->Undo());
        ASSERT_EQ(Copy(), timeline[--at]) << "undoing all, at step " << at;
    }
    EXPECT_EQ(Session->FormText(), file);
    while (at + 1 < timeline.size()) {
        Ok(Session->Redo());
        ASSERT_EQ(Copy(), timeline[++at]) << "redoing all, at step " << at;
    }
}

TEST_F(Undoing, BoundsNearTheIntLimitGoBackTogether) {
    // A new Left beside the old Width, or the other way round, would reach past the int range:
    // undo and redo set a control's bounds at once.
    Ok(Session->Open(FormData("from-other-tools/menus.txt")));
    Ok(Session->Select({"KvZarnButton1"}));
    // Undoing the narrow entry puts Width 2147483646 back; beside the Left of 76 it would end at
    // 2147483722, past 2147483647.
    ExpectUndoAndRedoRestoreEveryText({
        {"far left, wide", [&] { return Session->SetSelectionBounds(0, 0, 2147483646, 10); }},
        {"narrow", [&] { return Session->SetSelectionBounds(76, 0, 10, 10); }},
        {"far right", [&] { return Session->SetSelectionBounds(2147483000, 0, 600, 10); }},
    });
}

TEST_F(Undoing, TheHistoryDropsItsOldestStepsPastItsBudgetAndSaysSoOnce) {
    Ok(Session->Drop("TKvZarnButton", 0, 0, 0, 0));
    // No step fits: the newest alone stays, so that the last action can always be undone.
    Session->SetUndoBudget(1);
    // The drop is the newest step, so the small budget removes nothing yet and there is no note.
    EXPECT_EQ(Session->TakeHistoryNote(), "");
    // This step pushes out the drop, which is what the note reports.
    Ok(Session->MoveSelection(8, 0));
    const std::string note = Session->TakeHistoryNote();
    EXPECT_NE(note.find("oldest steps are dropped"), std::string::npos) << note;
    Ok(Session->MoveSelection(8, 0));
    EXPECT_EQ(Session->TakeHistoryNote(), "") << "said once";
    Ok(Session->Undo());
    EXPECT_FALSE(Session->CanUndo());
    // Left went from 0 to 8 to 16; the one step kept gives 8 back.
    EXPECT_EQ(Session->Selection().Bounds.at(0).Left, 8);
    Ok(Session->Redo());
    // With room for several steps, the redone move stays beneath the new one, so one undo leaves
    // another to make.
    Session->SetUndoBudget(std::size_t{64} << 20);
    Ok(Session->MoveSelection(8, 0));
    Ok(Session->Undo());
    EXPECT_TRUE(Session->CanUndo()) << "within the budget again";
}

} // namespace
