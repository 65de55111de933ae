// SPDX-License-Identifier: MIT
// zarn_embed OUT_DIR: a form made in code with one five-way button on it, its five click events
// bound to methods of the form, and a lambda that counts the presses. A move, a press and a
// release on the top region are replayed through the form's mouse routing; the program prints
// the point it used and each handler that ran, saves the form as OUT_DIR/embed.dfm (text form
// file) and OUT_DIR/embed.png, then loads the saved file into a new form and says what the load
// kept as placeholders.
#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngFile.h"
#include "platform/regions/RegionApi.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "platform/streaming/binding/LoadReport.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

class TEmbedForm : public TForm {
public:
    TEmbedForm() : TForm(nullptr) {
        // Published, so that the form file names the handlers (OnBtnTopClick = ZarnTopClick).
        PublishMethod("ZarnLeftClick", &TEmbedForm::ZarnLeftClick);
        PublishMethod("ZarnRightClick", &TEmbedForm::ZarnRightClick);
        PublishMethod("ZarnTopClick", &TEmbedForm::ZarnTopClick);
        PublishMethod("ZarnBottomClick", &TEmbedForm::ZarnBottomClick);
        PublishMethod("ZarnCenterClick", &TEmbedForm::ZarnCenterClick);

        SetCaption("Embedded ZarnButton");
        SetClientSize(200, 150);
        Button = new TKvZarnButton(this);
        Button->SetName("Zarn1");
        Button->SetParent(this);
        Button->SetBounds(30, 20, 140, 110);
        Button->SetButtonShape(shDiamond);
        Button->SetStyle(stRaised);
        Button->SetCaption("CWENS");
        Button->ColorOptions()->SetFaceColor(clYellow);
        // The pointed look is filled with ButtonPressed.
        Button->ColorOptions()->SetColorPressed(clLime);
        TBitmap arrow;
        arrow.LoadFromFile(ZARN_DATA_DIR "/glyphs/arrow-up.bmp");
        Button->Glyphs()->SetPicT(&arrow);

        Button->SetOnBtnLeftClick(TNotifyEvent::Of(this, &TEmbedForm::ZarnLeftClick));
        Button->SetOnBtnRightClick(TNotifyEvent::Of(this, &TEmbedForm::ZarnRightClick));
        Button->SetOnBtnTopClick(TNotifyEvent::Of(this, &TEmbedForm::ZarnTopClick));
        Button->SetOnBtnBottomClick(TNotifyEvent::Of(this, &TEmbedForm::ZarnBottomClick));
        Button->SetOnBtnCenterClick(TNotifyEvent::Of(this, &TEmbedForm::ZarnCenterClick));
        // Any callable with its state; form files name methods only, so it is not saved.
        Button->OnMouseDown =
            TMouseEvent::Of([this](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; });
    }

    TKvZarnButton* Button; // owned by the form
    int Presses = 0;

private:
    static void Ran(const char* handler, TObject* sender) {
        std::printf("%s ran for %s\n", handler, static_cast<TComponent*>(sender)->Name().c_str());
    }
    void ZarnLeftClick(TObject* sender) { Ran("ZarnLeftClick", sender); }
    void ZarnRightClick(TObject* sender) { Ran("ZarnRightClick", sender); }
    void ZarnTopClick(TObject* sender) { Ran("ZarnTopClick", sender); }
    void ZarnBottomClick(TObject* sender) { Ran("ZarnBottomClick", sender); }
    void ZarnCenterClick(TObject* sender) { Ran("ZarnCenterClick", sender); }
};

// A point of the region in form coordinates, in the middle column of its box and three pixels
// inside its upper edge; nothing when the column misses it.
std::optional<TPoint> PointIn(HRGN region, const TControl& control) {
    TRect box;
    GetRgnBox(region, &box);
    const int x = (box.Left + box.Right) / 2;
    for (int y = box.Top; y < box.Bottom; ++y)
        if (PtInRegion(region, x, y) && PtInRegion(region, x, y + 3))
            return TPoint{control.Left() + x, control.Top() + y + 3};
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarn_embed OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    try {
        TEmbedForm form;
        form.Invalidate();
        form.ProcessPaint(); // the paint builds the regions that hit testing uses

        const std::optional<TPoint> top = PointIn(form.Button->TopRegion(), *form.Button);
        if (!top) throw std::runtime_error("no point found in the top region");
        std::printf("top region point %d %d\n", top->X, top->Y);
        form.MouseMove({}, top->X, top->Y);
        form.ProcessPaint();
        form.MouseDown(mbLeft, {}, top->X, top->Y);
        form.ProcessPaint();
        form.MouseUp(mbLeft, {}, top->X, top->Y);
        form.ProcessPaint();

        SaveFormToFile(form, out + "/embed.dfm", TFormFormat::Text, "TEmbedForm");
        SavePng(form.Surface(), out + "/embed.png");
        std::printf("pressed %d time(s)\n", form.Presses);
        std::printf("saved %s/embed.dfm and %s/embed.png\n", out.c_str(), out.c_str());

        // Classes nobody registered would load as placeholders; the button's are registered.
        RegisterZarnClasses();
        TEmbedForm reloaded;
        const TFormLoadReport report = LoadFormFromFileWithReport(reloaded, out + "/embed.dfm");
        std::printf("reloaded %s: %s\n", report.RootClassName.c_str(),
                    report.KeptPlaceholders() ? report.Note.c_str() : "no placeholders");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarn_embed: %s\n", e.what());
        return 1;
    }
}
