// SPDX-License-Identifier: MIT
#pragma once
// The form both hosts show. A form file names its event handlers by method name only; this form
// answers every such name with a handler that reports "METHOD SENDER" (SENDER is the sender's
// Name), one line per call, in call order.
#include "platform/components/MethodEvent.h"
#include "platform/components/NameHash.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/binding/FormStreaming.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Receives each event line, without its line end.
using TEventSink = std::function<void(const std::string& line)>;

// Writes the line to standard output and flushes, so that a watcher sees each click at once.
void PrintEventLine(const std::string& line);

// Says once on standard error which components of the form the last load of fileName kept as
// placeholders ("FILE: 3 components of classes this platform lacks were kept as placeholders:
// TLabel (2), TPanel"), so that nobody takes one for the real control; nothing when none.
void ReportPlaceholders(const TForm& form, const std::string& fileName);

class THostForm : public TForm {
public:
    explicit THostForm(TEventSink sink = &PrintEventLine);
    ~THostForm() override;

    // One handler per method name (names compare case-insensitively, the first spelling is
    // kept); the form owns the handlers, so every event bound to one stays valid while it lives.
    TMethod MethodAddress(std::string_view name) const override;
    std::string MethodName(const TMethod& method) const override;

    void SetEventSink(TEventSink sink) { FSink = std::move(sink); }

    // Replaces the form's properties and controls with those of the form file: its root's
    // properties go to this form, its child objects become controls owned by it. A bad file
    // raises the reader's error (file, line or offset, reason) and leaves the form as it was.
    void LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& fileName);
    void LoadFromFile(const std::string& path);
    // How the loads read: by default what the platform lacks is kept, as placeholders.
    void SetReadOptions(const TFormReadOptions& options) { FReadOptions = options; }

private:
    class TPrintingHandler;

    void Report(const std::string& line) const;

    TEventSink FSink;
    TFormReadOptions FReadOptions;
    // The handlers by the pointer events hold, and by name: forms with a handler for each of
    // thousands of buttons bind and write them without a search.
    mutable std::unordered_map<const TNamedHandler*, std::unique_ptr<TPrintingHandler>> FHandlers;
    mutable std::unordered_map<std::string_view, TPrintingHandler*, TNameHash, TNameEqual>
        FHandlerByName;
};
