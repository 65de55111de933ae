#pragma once
// Events as method references: an object and one of its member functions, like the component
// library's closures. An event counts as assigned when its code part is non-null. Any member
// function of any class with the right parameters can be bound.
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

class TObject;

template <typename... Args> class TMethodEvent {
public:
    TMethodEvent() = default;

    template <typename T> static TMethodEvent Of(T* object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= kMethodBytes, "member pointer too large");
        TMethodEvent event;
        if (!method) return event;
        event.FCode = &Invoke<T>;
        event.FData = object;
        std::memcpy(event.FMethod.data(), &method, sizeof(method));
        return event;
    }

    bool Assigned() const { return FCode != nullptr; }
    void* Data() const { return FData; }

    void operator()(Args... args) const {
        if (FCode) FCode(*this, args...);
    }

    friend bool operator==(const TMethodEvent& a, const TMethodEvent& b) {
        return a.FCode == b.FCode && a.FData == b.FData && a.FMethod == b.FMethod;
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    using TCode = void (*)(const TMethodEvent&, Args...);

    template <typename T> static void Invoke(const TMethodEvent& self, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, self.FMethod.data(), sizeof(method));
        (static_cast<T*>(self.FData)->*method)(args...);
    }

    TCode FCode = nullptr;
    void* FData = nullptr;
    std::array<unsigned char, kMethodBytes> FMethod{};
};

using TNotifyEvent = TMethodEvent<TObject*>;
