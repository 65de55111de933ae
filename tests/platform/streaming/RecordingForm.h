// SPDX-License-Identifier: MIT
#pragma once
// A form whose methods are a fixed list of names; each records "METHOD SENDER" when an event
// bound to it fires. What a form file's event properties bind to in these tests.
#include "platform/components/Component.h"
#include "platform/components/MethodEvent.h"
#include "platform/controls/Forms.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TRecordingForm : public TForm {
public:
    explicit TRecordingForm(std::vector<std::string> methods) : TForm(nullptr) {
        for (std::string& name : methods)
            FHandlers.push_back(std::make_unique<THandler>(this, std::move(name)));
    }

    TMethod MethodAddress(std::string_view name) const override {
        for (const auto& h : FHandlers)
            if (SameText(h->Name, name)) return TMethod::OfHandler(h.get());
        return {};
    }
    std::string MethodName(const TMethod& method) const override {
        for (const auto& h : FHandlers)
            if (method.Handler == h.get()) return h->Name;
        return {};
    }

    std::vector<std::string> Calls;

private:
    struct THandler : TNamedHandler {
        THandler(TRecordingForm* form, std::string name) : Form(form), Name(std::move(name)) {}
        void Invoke(TObject* sender) override {
            const auto* c = dynamic_cast<const TComponent*>(sender);
            Form->Calls.push_back(Name + " " + (c ? c->Name() : std::string("?")));
        }
        TRecordingForm* Form;
        std::string Name;
    };

    std::vector<std::unique_ptr<THandler>> FHandlers;
};

// The methods the fixtures under tests/data/forms name.
inline std::vector<std::string> FixtureMethods() {
    return {"BtnLeftClick",    "BtnRightClick",  "BtnTopClick",    "BtnBottomClick",
            "BtnCenterClick",  "ButtonDragDrop", "ButtonDragOver", "ButtonEndDrag",
            "ButtonMouseDown", "ButtonMouseUp",  "ButtonMouseMove"};
}
