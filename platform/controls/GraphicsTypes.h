#pragma once
// Published class information of the graphics objects that controls carry as sub-properties,
// and the identifiers of cursors and font character sets. Colours are named by ColorToIdent and
// IdentToColor (Color.h).
#include "platform/components/TypeInfo.h"

// TFont: Charset, Color, Height, Name, Size (never stored: Height says it), Style.
const TClassInfo& FontClassInfo();
// TBitmap publishes nothing: its image is streamed as binary data by the form writer.
const TClassInfo& BitmapClassInfo();
// fsBold, fsItalic, fsUnderline, fsStrikeOut.
const TEnumInfo& FontStyleInfo();
// Registers the TCursor and TFontCharset identifiers (crDrag, DEFAULT_CHARSET); idempotent.
void RegisterGraphicsIdents();
