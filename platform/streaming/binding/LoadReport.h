// SPDX-License-Identifier: MIT
#pragma once
// What loading a form kept as placeholders, for programs that load forms through the library:
// the facts the commands print on standard error, as data. A form loads whole even when a
// class is not registered (RegisterZarnClasses() not called, a class of another tool); the
// report says which classes became placeholders, so that the caller can tell, refuse the form
// or register what is missing. TFormReadOptions::Strict refuses such a form while reading.
#include "platform/components/Component.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/binding/ForeignComponent.h"
#include "platform/streaming/binding/FormStreaming.h"

#include <cstdint>
#include <string>
#include <vector>

/** \struct TFormReadOptions
    How the load functions of FormStreaming.h and of this header read a form file, documented
    beside the report it goes with. By default a component of a class nobody registered, an
    inherited or inline object and a property its class does not publish are kept, as
    placeholders and kept properties, and written back unchanged; Strict refuses such a form
    instead, as EFormFileError naming the file, where and why (what `zarnbutton render --strict`
    does), and the form is left as it was. */

// What a load kept as placeholders.
struct TFormLoadReport {
    std::string RootClassName; // the class of the file's root (TForm1); empty when not loaded
    // Each class once (per kind), in the order the file first names it.
    std::vector<TPlaceholderClass> Placeholders;
    // The commands' line ("3 components of classes this platform lacks were kept as
    // placeholders: TLabel (2), TPanel"); empty when there are none.
    std::string Note;

    // Whether the load kept any placeholder.
    bool KeptPlaceholders() const { return !Placeholders.empty(); }
    // Components kept as placeholders, all classes together.
    int PlaceholderCount() const;
};

// The placeholders among the components root owns, as its last load left them.
TFormLoadReport PlaceholderReport(const TComponent& root);

// LoadFormFromFile (FormStreaming.h), with what it kept. Errors as there: the reader's
// EFormFileError, and the form is left as it was.
TFormLoadReport LoadFormFromFileWithReport(TForm& form, const std::string& path,
                                           const TFormReadOptions& options = {});
// LoadFormFromBytes (FormStreaming.h), with what it kept; errors as above.
TFormLoadReport LoadFormFromBytesWithReport(TForm& form, const std::vector<std::uint8_t>& bytes,
                                            const std::string& fileName,
                                            const TFormReadOptions& options = {});
