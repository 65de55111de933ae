// SPDX-License-Identifier: MIT
#include "platform/components/MethodEvent.h"

#include "platform/components/Errors.h"
#include "platform/components/Object.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using TPairEvent = TMethodEvent<TObject*, int>;

struct TListener {
    std::vector<std::string> Calls;
    void Notify(TObject*) { Calls.push_back("notify"); }
    void Other(TObject*) { Calls.push_back("other"); }
    void Pair(TObject*, int n) { Calls.push_back("pair " + std::to_string(n)); }
};

struct TRecordingHandler : TNamedHandler {
    std::vector<TObject*> Senders;
    void Invoke(TObject* sender) override { Senders.push_back(sender); }
};

TEST(MethodEvent, UnassignedEventDoesNothingAndErasesToUnassignedMethod) {
    TNotifyEvent event;
    EXPECT_FALSE(event.Assigned());
    // May be called without asking Assigned first.
    event(nullptr);
    EXPECT_FALSE(event.ToMethod().Assigned());
    EXPECT_FALSE(TNotifyEvent::FromMethod(TMethod{}).Assigned());
}

TEST(MethodEvent, ErasedMethodRebindsToTheSameTargetAndCompareEqual) {
    TListener listener;
    const TNotifyEvent event = TNotifyEvent::Of(&listener, &TListener::Notify);
    const TMethod m = event.ToMethod();
    EXPECT_TRUE(m.Assigned());
    EXPECT_EQ(m.Data, &listener);

    const TNotifyEvent back = TNotifyEvent::FromMethod(m);
    EXPECT_TRUE(back == event);
    back(nullptr);
    EXPECT_EQ(listener.Calls, (std::vector<std::string>{"notify"}));

    // Another member of the same object is another method.
    EXPECT_FALSE(TNotifyEvent::Of(&listener, &TListener::Other).ToMethod() == m);
    // A binding made anew equals m, so comparison goes by object and member and not by where the
    // TMethod came from.
    EXPECT_TRUE(TNotifyEvent::Of(&listener, &TListener::Notify).ToMethod() == m);
}

TEST(MethodEvent, MethodOfAnotherSignatureIsRefused) {
    TListener listener;
    const TMethod pair = TPairEvent::Of(&listener, &TListener::Pair).ToMethod();
    // The refusal leaves the method as it was: the next line still calls it through the right
    // type.
    EXPECT_THROW(TNotifyEvent::FromMethod(pair), EConvertError);
    TPairEvent::FromMethod(pair)(nullptr, 7);
    EXPECT_EQ(listener.Calls, (std::vector<std::string>{"pair 7"}));
}

TEST(MethodEvent, NamedHandlerReceivesTheSenderOfAnySignature) {
    TRecordingHandler handler;
    TObject sender;
    const TMethod m = TMethod::OfHandler(&handler);

    const TNotifyEvent notify = TNotifyEvent::FromMethod(m);
    const TPairEvent pair = TPairEvent::FromMethod(m);
    ASSERT_TRUE(notify.Assigned());
    notify(&sender);
    // Invoke has no parameter for the 3, so only the sender arrives.
    pair(&sender, 3);
    EXPECT_EQ(handler.Senders, (std::vector<TObject*>{&sender, &sender}));

    // Reading the event back yields the same handler, so a writer can name it.
    EXPECT_TRUE(notify.ToMethod() == m);
    EXPECT_TRUE(pair.ToMethod() == m);
}

TEST(MethodEvent, CallableKeepsItsStateAcrossCallsAndCopies) {
    TObject sender;
    std::vector<TObject*> senders;
    int calls = 0;
    const TNotifyEvent event = TNotifyEvent::Of([&senders, count = 0, &calls](TObject* s) mutable {
        senders.push_back(s);
        calls = ++count;
    });
    ASSERT_TRUE(event.Assigned());
    const TNotifyEvent copy = event;
    event(&sender);
    copy(&sender);
    // One callable behind both copies: its counter went on.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(senders, (std::vector<TObject*>{&sender, &sender}));
    EXPECT_TRUE(copy == event);
}

TEST(MethodEvent, CallableSurvivesTheErasedMethodAndDiesWithTheLastCopy) {
    auto count = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = count;
    TMethod m;
    {
        const TNotifyEvent event = TNotifyEvent::Of([count](TObject*) { ++*count; });
        m = event.ToMethod();
    }
    count.reset();
    ASSERT_FALSE(watch.expired()); // the erased method still holds the callable
    TNotifyEvent back = TNotifyEvent::FromMethod(m);
    back(nullptr);
    EXPECT_EQ(*watch.lock(), 1);
    EXPECT_THROW(TPairEvent::FromMethod(m), EConvertError);
    m = TMethod{};
    EXPECT_FALSE(watch.expired());
    back = TNotifyEvent{};
    EXPECT_TRUE(watch.expired());
}

TEST(MethodEvent, TwoCallablesAreTwoEventsAndPlainFunctionsBindToo) {
    static int plainCalls = 0;
    const auto plain = +[](TObject*, int n) { plainCalls += n; };
    const TPairEvent a = TPairEvent::Of(plain);
    const TPairEvent b = TPairEvent::Of(plain);
    a(nullptr, 2);
    b(nullptr, 3);
    EXPECT_EQ(plainCalls, 5);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.ToMethod() == b.ToMethod());
}

} // namespace
