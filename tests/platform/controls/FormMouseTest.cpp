// SPDX-License-Identifier: MIT
#include "Recorder.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Two controls side by side, A at x 10..39 and B at x 50..79, both y 10..39.
class FormMouse : public TPointerTest {
protected:
    // The form is created on the heap, not as a member, because one test destroys it from within a
    // handler.
    FormMouse() {
        form = new TForm(nullptr);
        form->SetClientSize(100, 60);
        form->SetClock([this] { return now; });
        a = new TRecorder(form, &log, "A");
        a->SetBounds(10, 10, 30, 30);
        a->SetParent(form);
        b = new TRecorder(form, &log, "B");
        b->SetBounds(50, 10, 30, 30);
        b->SetParent(form);
    }
    // A test that has destroyed the form leaves null here, and deleting null does nothing. This
    // runs before the inherited log goes, so the recorders can still write to it.
    ~FormMouse() override { delete form; }

    TForm* form;
    // Owned by the form, so a test that deletes one itself relies on the control taking itself off
    // its owner's list.
    TRecorder* a;
    TRecorder* b;
};

TEST_F(FormMouse, MovesGoToTheControlUnderThePointerInItsCoordinates) {
    form->MouseMove({}, 5, 5);
    form->MouseMove({}, 12, 15);
    form->MouseMove({ssShift}, 13, 15);
    form->MouseMove({}, 55, 20);
    form->MouseMove({}, 45, 20);
    // The first move hits the bare form and logs nothing. Going straight from A to B gives B's
    // move, then A's leave, then B's enter. At 45 the pointer is in the gap between them, so B
    // hears leave and nobody enters.
    EXPECT_EQ(Take(), (TLog{"A move - 2,5", "A enter", "A move Shift 3,5", "B move - 5,10",
                            "A leave", "B enter", "B leave"}));
}

TEST_F(FormMouse, LeavingTheFormSendsLeaveToTheControlUnderThePointer) {
    form->MouseMove({}, 12, 15);
    Take();
    form->MouseLeaveForm();
    // The second call finds no control under the pointer any more and must stay silent.
    form->MouseLeaveForm();
    EXPECT_EQ(Take(), (TLog{"A leave"}));
    // The same point as before still counts as a new arrival, because leaving the form has cleared
    // what was known about the pointer.
    form->MouseMove({}, 12, 15);
    EXPECT_EQ(Take(), (TLog{"A move - 2,5", "A enter"}));
}

TEST_F(FormMouse, LeftClickInsideCallsClickBeforeMouseUp) {
    form->MouseMove({}, 20, 20);
    Take();
    form->MouseDown(mbLeft, {}, 20, 20);
    form->MouseUp(mbLeft, {}, 21, 20);
    // The release is one pixel from the press, so a move comes first, still with Left held. Click
    // precedes the release, and by the release Left is no longer in the shift state.
    EXPECT_EQ(Take(), (TLog{"A down left Left 10,10", "A move Left 11,10", "A click",
                            "A up left - 11,10"}));
}

TEST_F(FormMouse, TheControlThatTookThePressGetsMovesAndReleaseAnywhere) {
    form->MouseMove({}, 20, 20);
    form->MouseDown(mbLeft, {}, 20, 20);
    Take();
    form->MouseMove({}, 60, 20); // over B
    form->MouseMove({}, 95, 55); // over the bare form
    // The last known position was (95, 55), so the release first plays a move to (60, 20). That is
    // why A gets one more move and B is entered just before A's release.
    form->MouseUp(mbLeft, {}, 60, 20);
    // No click: the release was outside A. Enter and leave follow the pointer all the same.
    EXPECT_EQ(Take(), (TLog{"A move Left 50,10", "A leave", "B enter", "A move Left 85,45",
                            "B leave", "A move Left 50,10", "B enter", "A up left - 50,10"}));
    EXPECT_EQ(form->CaptureControl(), nullptr);
    form->MouseMove({}, 61, 20);
    // B is not entered again: that happened during the drag. Only now, with the capture over, do
    // moves reach it.
    EXPECT_EQ(Take(), (TLog{"B move - 11,10"}));
}

TEST_F(FormMouse, AReleaseWithoutItsPressReachesNoControl) {
    for (TMouseButton button : {mbLeft, mbMiddle, mbRight}) {
        form->MouseMove({}, 20, 20);
        Take();
        form->MouseUp(button, {}, 20, 20);
        EXPECT_EQ(Take(), TLog{}) << ButtonText(button);
    }
    // Nor while another button is down: the press held is the left's.
    form->MouseDown(mbLeft, {}, 20, 20);
    // Middle was not pressed, so its release is dropped and does not disturb the left press, which
    // still ends in a click.
    form->MouseUp(mbMiddle, {}, 20, 20);
    form->MouseUp(mbLeft, {}, 20, 20);
    // The left press was used up by the release before, so a second one finds nothing to end.
    form->MouseUp(mbLeft, {}, 20, 20);
    EXPECT_EQ(Take(), (TLog{"A down left Left 10,10", "A click", "A up left - 10,10"}));
}

TEST_F(FormMouse, OtherButtonsPressAndReleaseWithoutClick) {
    for (TMouseButton button : {mbRight, mbMiddle}) {
        form->MouseMove({}, 20, 20);
        Take();
        form->MouseDown(button, {}, 20, 20);
        form->MouseUp(button, {}, 20, 20);
        // A line names the button in one spelling and the buttons held in another, so both texts
        // are needed.
        const std::string name = ButtonText(button);
        const std::string state = button == mbRight ? "Right" : "Middle";
        EXPECT_EQ(Take(),
                  (TLog{"A down " + name + " " + state + " 10,10", "A up " + name + " - 10,10"}));
    }
}

TEST_F(FormMouse, CaptureLastsUntilEveryButtonIsUp) {
    form->MouseMove({}, 20, 20);
    Take();
    form->MouseDown(mbLeft, {}, 20, 20);
    form->MouseDown(mbRight, {}, 60, 20); // still A's: it has the capture
    form->MouseUp(mbLeft, {}, 60, 20);
    // The left button is up but the right one is still down, so A keeps the capture.
    EXPECT_EQ(form->CaptureControl(), a);
    form->MouseUp(mbRight, {}, 60, 20);
    EXPECT_EQ(form->CaptureControl(), nullptr);
    TLog got = Take();
    // Just the two ends are compared, since moves, enter and leave lie between them.
    EXPECT_EQ(got[0], "A down left Left 10,10");
    EXPECT_EQ(got.back(), "A up right - 50,10");
    // The left button came up at x 60, outside A, so its release is no click.
    EXPECT_EQ(std::count(got.begin(), got.end(), "A click"), 0);
}

TEST_F(FormMouse, APressOnTheBareFormKeepsControlsOutOfTheDrag) {
    form->MouseMove({}, 5, 5);
    form->MouseDown(mbLeft, {}, 5, 5);
    form->MouseMove({}, 20, 20);
    form->MouseUp(mbLeft, {}, 20, 20);
    // The press belongs to the form, so A gets neither the moves nor the release. It still hears
    // that the pointer has entered it.
    EXPECT_EQ(Take(), (TLog{"A enter"}));
}

TEST_F(FormMouse, APressAwayFromTheLastMoveMovesThePointerFirst) {
    form->MouseDown(mbLeft, {}, 20, 20);
    // With no move before it, the press itself brings the pointer over A, so A knows where the
    // pointer is before the button goes down.
    EXPECT_EQ(Take(), (TLog{"A move - 10,10", "A enter", "A down left Left 10,10"}));
}

TEST_F(FormMouse, DisabledAndHiddenControlsTakeNoInput) {
    b->SetEnabled(false);
    form->MouseMove({}, 60, 20);
    form->MouseDown(mbLeft, {}, 60, 20);
    form->MouseUp(mbLeft, {}, 60, 20);
    // The pointer is still over it, so it hears enter and leave, but nothing else.
    form->MouseMove({}, 95, 20);
    EXPECT_EQ(Take(), (TLog{"B enter", "B leave"}));

    a->SetVisible(false);
    form->MouseMove({}, 20, 20);
    // A hidden control is not found under the pointer at all, so unlike a disabled one it does not
    // even hear enter.
    EXPECT_EQ(Take(), TLog{});
}

TEST_F(FormMouse, DisablingTheCapturingControlEndsTheCapture) {
    form->MouseMove({}, 20, 20);
    form->MouseDown(mbLeft, {}, 20, 20);
    a->SetEnabled(false);
    EXPECT_EQ(form->CaptureControl(), nullptr);
    Take();
    // The press ended with the capture, so the release has nobody to go to.
    form->MouseUp(mbLeft, {}, 20, 20);
    EXPECT_EQ(Take(), TLog{});
}

TEST_F(FormMouse, TopmostControlWinsWhereControlsOverlap) {
    // B was added after A and so lies above it. It now covers x 20..49, which leaves 10..19 to A:
    // the point 25 is B's 5, and 15 is A's 5.
    b->SetBounds(20, 10, 30, 30); // now over A's right part
    form->MouseMove({}, 25, 20);
    form->MouseMove({}, 15, 20);
    EXPECT_EQ(Take(), (TLog{"B move - 5,10", "B enter", "A move - 5,10", "B leave", "A enter"}));
}

TEST_F(FormMouse, SecondPressInTimeIsADoubleClickWithoutAClick) {
    form->MouseMove({}, 20, 20);
    Take();
    form->MouseDown(mbLeft, {}, 20, 20);
    form->MouseUp(mbLeft, {}, 20, 20);
    // Time and distance are both exactly at their limits, which still count as a double click.
    now += TForm::DoubleClickTime;
    form->MouseDown(mbLeft, {}, 20 + TForm::DoubleClickArea, 20);
    form->MouseUp(mbLeft, {}, 20 + TForm::DoubleClickArea, 20);
    EXPECT_EQ(Take(),
              (TLog{"A down left Left 10,10", "A click", "A up left - 10,10", "A move - 14,10",
                    "A dblclick", "A down left Left+Double 14,10", "A up left - 14,10"}));
    // A third press is an ordinary one again.
    now += 10;
    // Within time and at the same spot as the second press, so it would pair with it if a double
    // click did not start the count afresh.
    form->MouseDown(mbLeft, {}, 24, 20);
    EXPECT_EQ(Take().back(), "A down left Left 14,10");
}

TEST_F(FormMouse, TooLateTooFarOrElsewhereIsNoDoubleClick) {
    // Each row breaks one condition: one step too late, one too far to the right, one too far up,
    // another button, another control.
    struct TCase {
        int Dt, X, Y;
        TMouseButton Second;
    } cases[] = {
        {TForm::DoubleClickTime + 1, 20, 20, mbLeft},
        {10, 20 + TForm::DoubleClickArea + 1, 20, mbLeft},
        {10, 20, 20 - TForm::DoubleClickArea - 1, mbLeft},
        {10, 20, 20, mbRight},
        {10, 60, 20, mbLeft}, // on another control
    };
    for (const TCase& tc : cases) {
        form->MouseMove({}, 20, 20);
        form->MouseDown(mbLeft, {}, 20, 20);
        form->MouseUp(mbLeft, {}, 20, 20);
        now += tc.Dt;
        form->MouseDown(tc.Second, {}, tc.X, tc.Y);
        form->MouseUp(tc.Second, {}, tc.X, tc.Y);
        // The shift state names Double on such a press, so finding it in no line is proof enough.
        for (const std::string& line : Take())
            EXPECT_EQ(line.find("Double"), std::string::npos) << line;
        // Moves the clock far past the limit, so that the next row's first press cannot pair with
        // this row's last.
        now += 10 * TForm::DoubleClickTime;
    }
}

TEST_F(FormMouse, DoubleClickEntryPlaysTheWholeGesture) {
    form->MouseMove({}, 20, 20);
    Take();
    now += 100000; // the clock plays no part
    // One call gives both presses and releases, so a host can report the gesture as a whole.
    form->DoubleClick(mbLeft, {}, 20, 20);
    EXPECT_EQ(Take(), (TLog{"A down left Left 10,10", "A click", "A up left - 10,10", "A dblclick",
                            "A down left Left+Double 10,10", "A up left - 10,10"}));
}

TEST_F(FormMouse, AHostThatKnowsADoubleClickSaysSoWithTheShiftState) {
    form->MouseMove({}, 20, 20);
    Take();
    form->MouseDown(mbLeft, {ssDouble}, 20, 20);
    form->MouseUp(mbLeft, {}, 20, 20);
    // The flag alone makes this press a double one: no earlier press is needed, and its release
    // brings no click.
    EXPECT_EQ(Take(), (TLog{"A dblclick", "A down left Left+Double 10,10", "A up left - 10,10"}));
}

// A handler that destroys its own control: nothing of the router may touch it afterwards.
TEST_F(FormMouse, AControlDestroyedInItsOwnHandlerIsLeftAlone) {
    const char* handlers[] = {"down", "click", "dblclick", "move", "enter", "leave"};
    for (const char* handler : handlers) {
        auto* victim = new TRecorder(form, &log, "V");
        // V lies below A and B, at 10..19 x 45..54, so neither of them takes part.
        victim->SetBounds(10, 45, 10, 10);
        victim->SetParent(form);
        victim->DuringHandler = handler;
        victim->During = [victim] { delete victim; };
        // Starts beside V, so that the next move has to enter it.
        form->MouseMove({}, 5, 50);
        if (std::string(handler) == "leave") form->MouseMove({}, 15, 50);
        if (std::string(handler) == "dblclick") {
            form->DoubleClick(mbLeft, {}, 15, 50);
        } else {
            form->MouseMove({}, 15, 50);
            form->MouseDown(mbLeft, {}, 15, 50);
            form->MouseUp(mbLeft, {}, 15, 50);
        }
        // Takes the pointer off V, which sets off the leave handler if V has lived this long.
        form->MouseMove({}, 5, 50);
        form->MouseLeaveForm();
        EXPECT_EQ(form->ControlCount(), 2) << handler; // it is gone, and only it
        EXPECT_EQ(form->CaptureControl(), nullptr) << handler;
        const TLog got = Take();
        const std::string last = "V " + std::string(handler);
        // Looks for the start of the line, as most lines go on with button, state and position.
        auto it = std::find_if(got.begin(), got.end(),
                               [&](const std::string& l) { return l.rfind(last, 0) == 0; });
        // Has to stop the test here: without a match, the step past the found line below would run
        // beyond the end.
        ASSERT_NE(it, got.end()) << handler;
        // Nothing reached V after the handler that destroyed it.
        EXPECT_TRUE(std::none_of(it + 1, got.end(), [](const std::string& l) {
            return l.rfind("V ", 0) == 0;
        })) << handler;
    }
}

TEST_F(FormMouse, AFormDestroyedByAHandlerEndsTheRouting) {
    a->DuringHandler = "click";
    // The handler's own closure dies with the form: it touches nothing after the delete.
    a->During = [this] {
        TForm* doomed = form;
        // Cleared before the delete, so that the fixture's destructor does not delete the form a
        // second time.
        form = nullptr;
        delete doomed;
    };
    form->MouseMove({}, 20, 20);
    // A second pointer for the calls, as the handler sets the fixture's own to null while MouseUp
    // is still running.
    TForm* doomed = form;
    doomed->MouseDown(mbLeft, {}, 20, 20);
    doomed->MouseUp(mbLeft, {}, 20, 20);
    EXPECT_EQ(form, nullptr);
    // The release that normally follows a click is missing: the routing stopped when the form was
    // gone. The log belongs to the fixture and can still be read.
    EXPECT_EQ(Take().back(), "A click");
}

TEST_F(FormMouse, AControlDestroyedByAnotherControlsLeaveIsNotEntered) {
    a->DuringHandler = "leave";
    a->During = [this] {
        delete b;
        b = nullptr;
    };
    form->MouseMove({}, 20, 20);
    form->MouseMove({}, 60, 20);
    // B gets its move because that is sent before A's leave. The leave handler then deletes B, so
    // the enter that would come next has to be dropped.
    EXPECT_EQ(Take(), (TLog{"A move - 10,10", "A enter", "B move - 10,10", "A leave"}));
    // The form must not remember B as the control under the pointer either.
    EXPECT_EQ(form->MouseControl(), nullptr);
}

} // namespace
