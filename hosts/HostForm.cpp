// SPDX-License-Identifier: MIT
#include "hosts/HostForm.h"

#include "control/KvZarnButton.h"
#include "platform/components/TypeInfo.h"
#include "platform/streaming/binding/ForeignComponent.h"
#include "platform/streaming/format/FormErrors.h"

#include <cstdio>

// Supplies a handler for any method name a form asks about and turns each call of it into one line
// of text. MethodAddress makes a handler on first request and files it in two maps, one owning it
// by pointer, one finding it by name; MethodName goes the other way. A fired event runs from
// Invoke through Report to the sink. Handlers point back at the form and events point at handlers,
// so teardown order matters.
class THostForm::TPrintingHandler : public TNamedHandler {
public:
    TPrintingHandler(const THostForm* form, std::string name)
        : FForm(form), FName(std::move(name)) {}

    const std::string& Name() const { return FName; }

    void Invoke(TObject* sender) override { FForm->Report(FName + " " + SenderName(sender)); }

private:
    // Option objects have no name of their own; their class says what sent the event.
    static std::string SenderName(TObject* sender) {
        if (!sender) return "nil";
        // A component without a name falls through to its class name too, so the line never ends
        // in a blank.
        if (auto* component = dynamic_cast<TComponent*>(sender);
            component && !component->Name().empty())
            return component->Name();
        return sender->ClassName();
    }

    const THostForm* FForm;
    std::string FName;
};

void PrintEventLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ReportPlaceholders(const TForm& form, const std::string& fileName) {
    const std::string note = PlaceholderNote(form);
    if (!note.empty())
        std::fprintf(stderr, "%s: %s\n", EscapeUnprintable(fileName).c_str(), note.c_str());
}

THostForm::THostForm(TEventSink sink) : TForm(nullptr), FSink(std::move(sink)) {
    // Form files may hold any class the platform and the unit provide (popup menus included).
    RegisterControlClasses();
    RegisterZarnClasses();
}

// Members are destroyed before the base class, so components left to the base destructor would
// outlive FHandlers and hold dangling handler pointers.
THostForm::~THostForm() {
    // The controls hold events bound to the handlers: they go first.
    DestroyComponents();
}

TMethod THostForm::MethodAddress(std::string_view name) const {
    // The form's own published methods win; a printing handler is made only for names the base
    // does not know.
    if (const TMethod published = TForm::MethodAddress(name); published.Assigned())
        return published;
    // An empty name stays an unassigned method, and no handler is made for it.
    if (name.empty()) return {};
    if (const auto found = FHandlerByName.find(name); found != FHandlerByName.end())
        return TMethod::OfHandler(found->second);
    auto handler = std::make_unique<TPrintingHandler>(this, std::string(name));
    // Taken before the move below, which leaves the unique_ptr empty.
    TPrintingHandler* made = handler.get();
    FHandlers.emplace(made, std::move(handler));
    // The key is a view, so it must look into the handler's own FName, which lives as long as the
    // entry; a view of the caller's text could dangle.
    FHandlerByName.emplace(made->Name(), made);
    return TMethod::OfHandler(made);
}

std::string THostForm::MethodName(const TMethod& method) const {
    // Methods that are not printing handlers are left to the base class to name.
    if (const auto found = FHandlers.find(method.Handler); found != FHandlers.end())
        return found->second->Name();
    return TForm::MethodName(method);
}

void THostForm::Report(const std::string& line) const {
    // Calling an empty std::function would throw, so without a sink lines are dropped.
    if (FSink) FSink(line);
}

void THostForm::LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
    LoadFormFromBytes(*this, bytes, fileName, FReadOptions);
}

void THostForm::LoadFromFile(const std::string& path) {
    LoadFormFromFile(*this, path, FReadOptions);
}
