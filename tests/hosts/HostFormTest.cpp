// SPDX-License-Identifier: MIT
#include "hosts/HostForm.h"

#include "HostsTestUtil.h"
#include "control/KvZarnButton.h"
#include "platform/streaming/binding/FormStreaming.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Asking for a method name is enough to get a handler for it. The same name in another case gives
// the same method, another name a different one, and an empty name an unassigned one.
TEST(HostForm, EachMethodNameGetsOneHandlerThatPrintsItsNameAndTheSender) {
    TLineCollector out;
    THostForm form(out.Sink());
    const TMethod top = form.MethodAddress("TopClick");
    ASSERT_TRUE(top.Assigned());
    EXPECT_EQ(form.MethodAddress("topclick"), top); // names compare case-insensitively
    EXPECT_FALSE(form.MethodAddress("OtherClick") == top);
    EXPECT_FALSE(form.MethodAddress("").Assigned());
    // The first spelling is the one reported and written back.
    EXPECT_EQ(form.MethodName(top), "TopClick");

    TComponent sender(nullptr);
    sender.SetName("Zarn7");
    // The third spelling still prints "TopClick", because the handler reports the name it was
    // first asked for. A null sender is allowed and prints as "nil".
    TNotifyEvent::FromMethod(form.MethodAddress("TOPCLICK"))(&sender);
    TNotifyEvent::FromMethod(form.MethodAddress("OtherClick"))(&sender);
    TNotifyEvent::FromMethod(top)(nullptr);
    // An object without a name is named by its class.
    TComponent nameless(nullptr);
    TNotifyEvent::FromMethod(top)(&nameless);
    EXPECT_THAT(out.Lines, ElementsAre("TopClick Zarn7", "OtherClick Zarn7", "TopClick nil",
                                       "TopClick TComponent"));
}

// Counts its calls, so a test can tell that the real method ran and not a printing one.
struct TPublishedTarget {
    int Calls = 0;
    void Handle(TObject*) { ++Calls; }
};

// A published method wins over the printing handler that the same name would otherwise get, and
// its name also compares without regard to case. The empty output shows that no line was printed
// besides the call.
TEST(HostForm, PublishedMethodsComeBeforePrintingHandlers) {
    TLineCollector out;
    THostForm form(out.Sink());
    TPublishedTarget target;
    form.PublishMethod("Real", TNotifyEvent::Of(&target, &TPublishedTarget::Handle).ToMethod());
    TNotifyEvent::FromMethod(form.MethodAddress("real"))(&form);
    EXPECT_EQ(target.Calls, 1);
    EXPECT_TRUE(out.Lines.empty());
}

// Both buttons name the same handler in different case, and Zarn1 alone has a mouse event, so the
// form covers shared handlers and events of different types.
const char* const kTwoEventsForm = "object F: TForm1\n"
                                   "  ClientWidth = 100\n"
                                   "  ClientHeight = 80\n"
                                   "  object Zarn1: TKvZarnButton\n"
                                   "    OnBtnTopClick = TopClick\n"
                                   "    OnMouseDown = PressedSomewhere\n"
                                   "  end\n"
                                   "  object Zarn2: TKvZarnButton\n"
                                   "    Left = 20\n"
                                   "    OnBtnTopClick = TOPCLICK\n"
                                   "  end\n"
                                   "end\n";

TEST(HostForm, EventPropertiesOfAFormFileAreBoundToPrintingHandlers) {
    TLineCollector out;
    THostForm form(out.Sink());
    form.LoadFromBytes(BytesOf(kTwoEventsForm), "two.dfm");
    ASSERT_EQ(form.ControlCount(), 2);
    auto* zarn1 = dynamic_cast<TKvZarnButton*>(form.FindComponent("Zarn1"));
    auto* zarn2 = dynamic_cast<TKvZarnButton*>(form.FindComponent("Zarn2"));
    ASSERT_TRUE(zarn1 && zarn2);
    // An event that the form file does not mention stays unassigned; no printing handler is made
    // for it.
    EXPECT_FALSE(zarn1->OnBtnLeftClick().Assigned());
    // The events are called directly, without painting or mouse input, so only the binding is
    // tested. Zarn2's line reads "TopClick" although its file says TOPCLICK, since Zarn1's
    // spelling was met first.
    zarn1->OnBtnTopClick()(zarn1);
    zarn2->OnBtnTopClick()(zarn2);
    zarn1->OnMouseDown(zarn1, mbLeft, {}, 1, 2); // any event with a sender can be bound
    EXPECT_THAT(out.Lines,
                ElementsAre("TopClick Zarn1", "TopClick Zarn2", "PressedSomewhere Zarn1"));
    // Saving names the handlers again, so a loaded form round-trips its events.
    const std::vector<std::uint8_t> saved = SaveFormToBytes(form, TFormFormat::Text, "TForm1");
    const std::string text(saved.begin(), saved.end());
    EXPECT_THAT(text, HasSubstr("OnBtnTopClick = TopClick"));
    EXPECT_THAT(text, HasSubstr("OnMouseDown = PressedSomewhere"));
}

// The good form is loaded first so that there is something to lose. The bad one fails on its third
// line, at the ButtonShape value, after its form and button have already been opened.
TEST(HostForm, ABadFormFileNamesFileAndLineAndLeavesTheFormAsItWas) {
    TLineCollector out;
    THostForm form(out.Sink());
    form.LoadFromBytes(BytesOf(kTwoEventsForm), "two.dfm");
    const std::string bad = "object F: TForm1\n"
                            "  object Zarn1: TKvZarnButton\n"
                            "    ButtonShape = shSquare\n"
                            "  end\n"
                            "end\n";
    try {
        form.LoadFromBytes(BytesOf(bad), "bad.dfm");
        // Reached only when the load does not throw; without it the test would pass with none of
        // the checks in the handler run.
        ADD_FAILURE() << "no error";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.FileName(), "bad.dfm");
        EXPECT_EQ(e.Where(), EFormFileError::wLine);
        EXPECT_EQ(e.Position(), 3u);
    }
    // The bad file has one button and no ClientWidth, so two controls and a width of 100 can only
    // come from the first load.
    EXPECT_EQ(form.ControlCount(), 2);
    EXPECT_EQ(form.ClientWidth(), 100);
}

} // namespace
