// SPDX-License-Identifier: MIT
#include "designer/DesignForm.h"

#include "platform/components/TypeInfo.h"

// Makes a handler for each new method name and keeps it, so that a name can be bound to an event
// and read back from it. MethodAddress finds or adds the handler, MethodName goes from handler to
// name, and Invoke reports to the sink, doing nothing while none is set.
class TDesignForm::TNamedMethod : public TNamedHandler {
public:
    TNamedMethod(const TDesignForm* form, std::string name) : FForm(form), FName(std::move(name)) {}

    const std::string& Name() const { return FName; }

    void Invoke(TObject* sender) override {
        if (!FForm->FSink) return;
        std::string from = "nil";
        if (auto* component = dynamic_cast<TComponent*>(sender);
            component && !component->Name().empty())
            from = component->Name();
        else if (sender)
            from = sender->ClassName();
        FForm->FSink(FName + " " + from);
    }

private:
    const TDesignForm* FForm;
    std::string FName;
};

TDesignForm::TDesignForm() : TForm(nullptr) {}

TDesignForm::~TDesignForm() {
    // The controls hold events bound to the handlers: they go first.
    DestroyComponents();
}

TMethod TDesignForm::MethodAddress(std::string_view name) const {
    if (name.empty()) return {};
    // Names that SameText holds equal share one handler, so MethodName gives back the first
    // spelling.
    for (const auto& method : FMethods)
        if (SameText(method->Name(), name)) return TMethod::OfHandler(method.get());
    // Held by pointer: the list may grow without moving handlers that events already point to.
    FMethods.push_back(std::make_unique<TNamedMethod>(this, std::string(name)));
    return TMethod::OfHandler(FMethods.back().get());
}

std::string TDesignForm::MethodName(const TMethod& method) const {
    for (const auto& m : FMethods)
        if (method.Handler == m.get()) return m->Name();
    return {};
}

void TDesignForm::SetEventSink(std::function<void(const std::string& line)> sink) {
    FSink = std::move(sink);
}
