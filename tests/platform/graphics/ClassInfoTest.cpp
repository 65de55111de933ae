// SPDX-License-Identifier: MIT
// The graphics objects' class information, which lives with them: no other module needs to be
// there for them to be named and streamed.
#include "platform/components/ClassRegistry.h"
#include "platform/components/TypeInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Class information is what lets code name an object, find its class by name and reach its
// properties without knowing its type. The first test checks that link for a font, a bitmap, a
// brush and a canvas, comparing addresses, so the registry must hand out the very object that
// StaticClassInfo returns. The second goes through the font's property list and sets a value by
// way of it.
TEST(GraphicsClassInfo, EachObjectIsNamedByItsOwnClassInformation) {
    TFont font;
    TBitmap bitmap;
    TBrush brush;
    TCanvas canvas;
    const struct {
        const TObject* Object;
        const TClassInfo* Info;
        const char* Name;
    } cases[] = {{&font, &TFont::StaticClassInfo(), "TFont"},
                 {&bitmap, &TBitmap::StaticClassInfo(), "TBitmap"},
                 {&brush, &TBrush::StaticClassInfo(), "TBrush"},
                 {&canvas, &TCanvas::StaticClassInfo(), "TCanvas"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.Object->ClassInfo(), c.Info) << c.Name;
        EXPECT_STREQ(c.Object->ClassName(), c.Name);
        EXPECT_EQ(FindClassInfo(c.Name), c.Info);
        EXPECT_EQ(c.Info->Parent(), &TPersistent::StaticClassInfo()) << c.Name;
    }
    EXPECT_TRUE(bitmap.ClassInfo()->Properties().empty());
}

TEST(GraphicsClassInfo, FontPublishesItsStreamedAttributes) {
    std::vector<std::string> names;
    for (const TPropInfo* p : TFont::StaticClassInfo().Properties())
        names.push_back(p->Name);
    // The comparison is by order too: the names must come out alphabetically.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Size", "Style"}));
    TFont f;
    const TClassInfo& info = TFont::StaticClassInfo();
    // Size can be worked out from Height, so it is published but not stored.
    EXPECT_FALSE(info.FindProperty("Size")->IsStored(&f));
    // A set travels as one number, with bit n on when the member of value n is in it.
    info.FindProperty("Style")->SetOrd(&f, (1 << fsBold) | (1 << fsUnderline));
    EXPECT_EQ(f.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(*info.FindProperty("Charset")->Idents()->NameOf(DEFAULT_CHARSET), "DEFAULT_CHARSET");
    EXPECT_EQ(f.ClassInfo(), &info);
}

} // namespace
