// SPDX-License-Identifier: MIT
#pragma once
// Events as method references: an object and one of its member functions, like the component
// library's closures. An event counts as assigned when its code part is non-null. Any member
// function of any class with the right parameters can be bound, and so can any callable (a
// lambda with its state): copies of such an event share the one callable, which lives as long as
// the last of them. Form files name only methods: a callable event is not written to them.
//
// TMethod is the same reference with its signature erased, so that the property registry, the
// form reader and the form writer can move events of any type around. An event can also be bound
// to a TNamedHandler: a handler known only by name at run time (what a host binds to the method
// names it finds in a form file), which receives the sender of whatever event it is bound to.
#include "platform/components/Errors.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>

class TObject;

namespace detail {
template <typename... Args> struct TFirstIsSender : std::false_type {};
template <typename First, typename... Rest>
struct TFirstIsSender<First, Rest...> : std::is_convertible<First, TObject*> {};
} // namespace detail

// A handler known by name only, bound to events of any signature that has a sender.
class TNamedHandler {
public:
    virtual ~TNamedHandler() = default;
    // Called with the sender of the event that fired.
    virtual void Invoke(TObject* sender) = 0;
};

// An event of any signature with its type erased, as the property registry moves it.
struct TMethod {
    using TCode = void (*)(); // the event's invoker, its type erased
    static constexpr std::size_t kMemberBytes = 2 * sizeof(void*); // room for a member pointer

    const std::type_info* Type = nullptr; // the event type it was taken from; null for a handler
    TCode Code = nullptr;                 // null when unassigned
    void* Data = nullptr;                 // the object, or the bound callable
    std::array<unsigned char, kMemberBytes> Member{}; // the member function pointer's bytes
    TNamedHandler* Handler = nullptr;                 // set for a named handler instead of code
    std::shared_ptr<void> State; // the bound callable, for an event made from one

    // Whether calling the event runs anything.
    bool Assigned() const { return Code != nullptr || Handler != nullptr; }

    // The named handler as a method.
    static TMethod OfHandler(TNamedHandler* handler) {
        TMethod m;
        m.Handler = handler;
        return m;
    }

    friend bool operator==(const TMethod& a, const TMethod& b) {
        if (a.Handler || b.Handler) return a.Handler == b.Handler;
        if (!a.Code && !b.Code) return true;
        const bool sameType = a.Type == b.Type || (a.Type && b.Type && *a.Type == *b.Type);
        return sameType && a.Code == b.Code && a.Data == b.Data && a.Member == b.Member;
    }
};

// An event with the parameters Args: unassigned, a method of an object, a callable or a named
// handler. Calling an unassigned event does nothing.
template <typename... Args> class TMethodEvent {
public:
    TMethodEvent() = default;

    // Binds the method of the object; a null method gives an unassigned event.
    template <typename T> static TMethodEvent Of(T* object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= kMethodBytes, "member pointer too large");
        TMethodEvent event;
        if (!method) return event;
        event.FCode = &Invoke<T>;
        event.FData = object;
        std::memcpy(event.FMethod.data(), &method, sizeof(method));
        return event;
    }

    // Binds a copy of the callable (a lambda, a function object, a plain function).
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, TMethodEvent> &&
             std::is_invocable_v<std::decay_t<F>&, Args...>) static TMethodEvent Of(F&& callable) {
        using TCallable = std::decay_t<F>;
        TMethodEvent event;
        auto state = std::make_shared<TCallable>(std::forward<F>(callable));
        event.FCode = &InvokeCallable<TCallable>;
        event.FData = state.get();
        event.FState = std::move(state);
        return event;
    }

    // Binds a handler that takes the sender, the first argument of every event.
    static TMethodEvent OfHandler(TNamedHandler* handler) {
        static_assert(detail::TFirstIsSender<Args...>::value, "a named handler needs a sender");
        TMethodEvent event;
        if (!handler) return event;
        event.FCode = &InvokeHandler;
        event.FData = handler;
        return event;
    }

    // Whether calling the event runs anything.
    bool Assigned() const { return FCode != nullptr; }
    // The object (or the callable or handler) the event is bound to.
    void* Data() const { return FData; }

    // Runs what the event is bound to, if anything.
    void operator()(Args... args) const {
        if (FCode) FCode(*this, args...);
    }

    // The event with its type erased.
    TMethod ToMethod() const {
        TMethod m;
        if (!FCode) return m;
        if (FCode == &InvokeHandler) return TMethod::OfHandler(static_cast<TNamedHandler*>(FData));
        m.Type = &typeid(TMethodEvent);
        m.Code = reinterpret_cast<TMethod::TCode>(FCode);
        m.Data = FData;
        m.Member = FMethod;
        m.State = FState;
        return m;
    }

    // Raises EConvertError when the method was taken from an event of another signature.
    static TMethodEvent FromMethod(const TMethod& m) {
        if (m.Handler) {
            if constexpr (detail::TFirstIsSender<Args...>::value) return OfHandler(m.Handler);
            throw EConvertError("A named handler needs an event with a sender");
        }
        TMethodEvent event;
        if (!m.Code) return event;
        if (!m.Type || *m.Type != typeid(TMethodEvent))
            throw EConvertError("Method does not match the event's parameters");
        event.FCode = reinterpret_cast<TCode>(m.Code);
        event.FData = m.Data;
        event.FMethod = m.Member;
        event.FState = m.State;
        return event;
    }

    friend bool operator==(const TMethodEvent& a, const TMethodEvent& b) {
        return a.FCode == b.FCode && a.FData == b.FData && a.FMethod == b.FMethod;
    }

private:
    static constexpr std::size_t kMethodBytes = TMethod::kMemberBytes;
    using TCode = void (*)(const TMethodEvent&, Args...);

    template <typename T> static void Invoke(const TMethodEvent& self, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, self.FMethod.data(), sizeof(method));
        (static_cast<T*>(self.FData)->*method)(args...);
    }

    template <typename F> static void InvokeCallable(const TMethodEvent& self, Args... args) {
        (*static_cast<F*>(self.FData))(args...);
    }

    static void InvokeHandler(const TMethodEvent& self, Args... args) {
        if constexpr (detail::TFirstIsSender<Args...>::value) {
            TObject* sender = std::get<0>(std::forward_as_tuple(args...));
            static_cast<TNamedHandler*>(self.FData)->Invoke(sender);
        } else {
            ((void)args, ...);
        }
    }

    TCode FCode = nullptr;
    void* FData = nullptr;
    std::array<unsigned char, kMethodBytes> FMethod{};
    std::shared_ptr<void> FState;
};

// The plain event: the sender only (OnClick, OnBtnTopClick, ...).
using TNotifyEvent = TMethodEvent<TObject*>;
