// SPDX-License-Identifier: MIT
#pragma once
// One call from a form to a PNG picture of its client area, painted as the headless host paints
// it (`zarnbutton render` without events).
#include "platform/controls/Forms.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "platform/streaming/binding/LoadReport.h"

#include <string>

// Paints the whole form and writes its client area to pngPath ("-": standard output), each pixel
// a zoom x zoom block. Raises std::invalid_argument for a zoom below 1 or a picture too large,
// EGraphicError when the file cannot be written (it is then left as it was).
void RenderFormToPng(TForm& form, const std::string& pngPath, int zoom = 1);

// Loads the form file (its event handlers answer but do nothing) and renders it as above. Returns
// what the load kept as placeholders; raises the reader's EFormFileError for a bad form file.
TFormLoadReport RenderFormFileToPng(const std::string& formPath, const std::string& pngPath,
                                    int zoom = 1, const TFormReadOptions& options = {});
