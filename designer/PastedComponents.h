// SPDX-License-Identifier: MIT
#pragma once
// Pasted objects (Clipboard.h) made into components of the form being designed without reading
// the whole form anew, so that the form's components, and what its file record says of them,
// stay as they are. The objects are read into a staging form whose events bind to the form's
// methods, then move into the form, their controls onto the target parent; references to the
// form's own components, which the staging form does not hold, are set once they are in.
#include "designer/FormChange.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/binding/LoadedForm.h"
#include "platform/streaming/format/FormTree.h"

#include <vector>

// Whether every object is of a class the platform has and every property is one its class
// publishes: what a reader keeps as the file had it lives in the record of the form read into,
// which the staging form cannot hand on. Others are pasted by reading the form anew.
bool PastableInPlace(const std::vector<TFormObject>& objects);

// Adds the objects' components to the form, each told to the change as made. Raises
// EFormFileError for objects that do not read, with their line.
void PasteComponents(TForm& form, TWinControl& target, std::vector<TFormObject> objects,
                     const TFormReadOptions& options, TFormChange& change);
