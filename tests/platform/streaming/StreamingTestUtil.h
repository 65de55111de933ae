// SPDX-License-Identifier: MIT
#pragma once
// Helpers shared by the streaming tests (and the designer's): byte strings, lines, fixtures and
// a tree that holds every value kind.
#include "platform/streaming/format/FormFile.h"
#include "platform/streaming/format/FormTree.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// Supplies the streaming tests with input and expected values: strings turned into bytes and back,
// texts split into lines and compared, fixtures read by name, and form values put together field
// by field. The conversions go character by character and undo each other, so zero bytes and bytes
// above 0x7F survive. The value builders set Kind together with the field that belongs to it, and
// EveryKindTree combines them into one tree.
inline std::vector<std::uint8_t> BytesOf(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

inline std::string StringOf(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The lines of a text, without their line ends (CRLF or LF).
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline adds no empty line after a final line end: "a\r\nb\n" gives "a" and "b", and an
    // empty text gives no lines.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines of after that differ from those of before, both of the same length.
inline std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = Lines(before), b = Lines(after);
    // An ASSERT cannot be used in a function that returns a value, so a difference in length is
    // recorded and the loop stops at the shorter text.
    EXPECT_EQ(a.size(), b.size());
    std::vector<std::string> changed;
    // Lines are paired by position: "a\nb" against "a\nc" gives "c", but an inserted line would
    // make those after it count as changed too.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) changed.push_back(b[i]);
    return changed;
}

// A file under tests/data/forms.
inline std::vector<std::uint8_t> FormFixture(const std::string& name) {
    return ReadFormFileBytes(std::string(ZARN_TEST_DATA) + "/forms/" + name);
}

inline TFormValue SingleOf(float v) {
    TFormValue value;
    value.Kind = TFormValueKind::Single;
    value.Single = v;
    return value;
}

inline TFormValue CurrencyOf(std::int64_t units) {
    TFormValue value;
    value.Kind = TFormValueKind::Currency;
    // The units are stored as given, without scaling.
    value.Integer = units;
    return value;
}

inline TFormValue DateOf(double v) {
    TFormValue value;
    value.Kind = TFormValueKind::Date;
    value.Date = v;
    return value;
}

inline TFormValue ListOf(std::vector<TFormValue> items) {
    TFormValue value;
    value.Kind = TFormValueKind::List;
    value.Items = std::move(items);
    return value;
}

// One object of each flag combination and one property of each value kind.
inline TFormObject EveryKindTree() {
    TFormObject root;
    root.ClassName = "TForm1";
    root.Name = "Form1";
    auto add = [&](const std::string& name, TFormValue v) {
        root.Properties.push_back({name, std::move(v)});
    };
    // The four integers need 8, 16, 32 and 64 bits, so a writer that picks the smallest size has
    // to use each of them.
    add("Small", TFormValue::OfInteger(-5));
    add("Medium", TFormValue::OfInteger(1000));
    add("Large", TFormValue::OfInteger(-2147483623));
    add("Huge", TFormValue::OfInteger(INT64_MIN));
    add("Ratio", TFormValue::OfExtended(0.1L));
    // Below the smallest normal long double of the x87 format, so this one is stored as a
    // denormal.
    add("Tiny", TFormValue::OfExtended(-1e-4940L));
    add("Scale", SingleOf(1.5f));
    add("Price", CurrencyOf(-123456));
    add("When", DateOf(36526.25));
    // Holds what a text form has to escape: quotes, a line break and a byte above 0x7F.
    add("Caption", TFormValue::OfAnsi("It's a 'test'\r\n\x80"));
    // 300 characters are more than the 255 of a short string.
    add("Hint", TFormValue::OfAnsi(std::string(300, 'h')));
    add("Wide", TFormValue::OfWide(u"\x4E2D\x6587 ok"));
    add("Font.Style", TFormValue::OfSet({"fsBold", "fsItalic"}));
    add("Anchors", TFormValue::OfSet({}));
    add("Cursor", TFormValue::OfIdent("crDrag"));
    add("Visible", TFormValue::OfBoolean(false));
    add("Enabled", TFormValue::OfBoolean(true));
    add("PopupMenu", TFormValue::OfNil());
    std::vector<std::uint8_t> blob;
    // The product is cut to a byte, so 7 * 37 = 259 becomes 3. As 37 is odd, all 70 bytes differ,
    // and a lost or swapped one shows.
    for (int i = 0; i < 70; ++i)
        blob.push_back(static_cast<std::uint8_t>(i * 37));
    add("Glyph.Data", TFormValue::OfBinary(blob));
    add("Empty.Data", TFormValue::OfBinary({}));
    // The items are of different kinds, and the last is itself a list, an empty one.
    add("Lines.Strings", ListOf({TFormValue::OfAnsi("one"), TFormValue::OfInteger(2), ListOf({})}));
    TFormValue collection;
    collection.Kind = TFormValueKind::Collection;
    TFormCollectionItem first;
    first.Properties.push_back({"Width", TFormValue::OfInteger(50)});
    TFormCollectionItem second;
    // Only this item carries an order; the first has none, and the third has neither order nor
    // properties.
    second.HasOrder = true;
    second.Order = 3;
    second.Properties.push_back({"Text", TFormValue::OfAnsi("b")});
    collection.CollectionItems = {first, second, TFormCollectionItem()};
    add("Panels", collection);

    TFormObject plain;
    plain.ClassName = "TButton";
    plain.Name = "Button1";
    plain.Properties.push_back({"Left", TFormValue::OfInteger(8)});
    TFormObject inherited;
    inherited.ClassName = "TPanel";
    inherited.Name = "Panel1";
    inherited.Inherited = true;
    inherited.HasChildPos = true;
    inherited.ChildPos = 2;
    TFormObject inlined;
    inlined.ClassName = "TFrame1";
    inlined.Name = "Frame1";
    inlined.Inline = true;
    // push_back stores a copy, so inlined has to be complete before this line, just as inherited
    // has to be before it goes into root below.
    inherited.Children.push_back(inlined);
    TFormObject unnamed;
    unnamed.ClassName = "TTimer";
    root.Children = {plain, inherited, unnamed};
    return root;
}
