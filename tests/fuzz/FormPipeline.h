// SPDX-License-Identifier: MIT
#pragma once
// What the text and binary form fuzzers do with a tree that a reader accepted:
//   - it writes in both formats and reads back: exactly in binary, to a fixed point in canonical
//     text; it gives back the bytes it was read from, and so does the form it loads into, saved
//     unchanged in the same format;
//   - loaded into a form (buttons included) it paints, takes the pointer, saves in both formats,
//     and what it saved loads again and saves to the same bytes;
//   - the strict check refuses it exactly as a strict load does, with the same error;
//   - nothing it made outlives the forms.
#include "FuzzInput.h"
#include "control/KvZarnButton.h"
#include "platform/components/Object.h"
#include "platform/controls/Forms.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/graphics/Bitmap.h"
#include "platform/regions/RegionApi.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "platform/streaming/binding/StrictCheck.h"
#include "platform/streaming/format/BinaryForm.h"
#include "platform/streaming/format/FormFile.h"
#include "platform/streaming/format/TextForm.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace form_fuzz {

// A form whose every method name binds to a handler, as the hosts bind them, so that event
// properties load whatever they name.
class TAnyMethodForm : public TForm {
public:
    TAnyMethodForm() : TForm(nullptr) {}

    TMethod MethodAddress(std::string_view name) const override {
        auto& handler = FHandlers[std::string(name)];
        if (!handler) handler = std::make_unique<THandler>(std::string(name));
        return TMethod::OfHandler(handler.get());
    }
    std::string MethodName(const TMethod& method) const override {
        for (const auto& [name, handler] : FHandlers)
            if (method.Handler == handler.get()) return name;
        return {};
    }

private:
    struct THandler : TNamedHandler {
        explicit THandler(std::string name) : Name(std::move(name)) {}
        void Invoke(TObject*) override {}
        std::string Name;
    };
    mutable std::map<std::string, std::unique_ptr<THandler>> FHandlers;
};

inline void RegisterClassesOnce() {
    static const bool registered = [] {
        RegisterControlClasses();
        RegisterZarnClasses();
        return true;
    }();
    (void)registered;
}

// What a tree was read from.
struct TSource {
    const std::vector<std::uint8_t>& Bytes;
    TFormFormat Format;
};

inline void CheckTreeRoundTrips(const TFormObject& tree, const TSource& source) {
    FUZZ_CHECK(WriteFormData(tree, source.Format) == source.Bytes);
    std::vector<std::uint8_t> binary;
    try {
        binary = WriteBinaryForm(tree, TFormLayout::Canonical);
    } catch (const EFormFileError&) {
        // A name of more than 255 bytes, which only a text form can carry.
    }
    if (!binary.empty()) FUZZ_CHECK(ReadBinaryForm(binary, "written.dfm") == tree);

    std::string canonical;
    try {
        canonical = WriteTextForm(tree, TFormLayout::Canonical);
    } catch (const EFormFileError&) {
        return; // names that are no identifiers or floats that are not finite
    }
    const TFormObject reread = ReadTextForm(canonical, "written.txt");
    // Text does not say which binary string type a string came as, so only a tree that came
    // from text one byte a character must come back the same; any tree must reach a fixed
    // point.
    if (source.Format == TFormFormat::Text && !tree.Header.Source->Utf8) FUZZ_CHECK(reread == tree);
    FUZZ_CHECK(WriteTextForm(reread, TFormLayout::Canonical) == canonical);
}

// Sizes up to which a loaded form is painted and its controls are given the pointer.
constexpr long long kMaxPaintedPixels = 1 << 20;
constexpr int kMaxControlSide = 2048;

inline bool Paintable(const TForm& form) {
    if (static_cast<long long>(form.ClientWidth()) * form.ClientHeight() > kMaxPaintedPixels)
        return false;
    for (int i = 0; i < form.ControlCount(); ++i) {
        const TControl* c = form.Controls(i);
        if (c->Width() > kMaxControlSide || c->Height() > kMaxControlSide) return false;
    }
    return true;
}

// Paints and moves the pointer over each control: across its middle, a press and a release.
inline void Exercise(TForm& form) {
    form.Invalidate();
    form.ProcessPaint();
    for (int i = 0; i < form.ControlCount(); ++i) {
        const TControl* c = form.Controls(i);
        const int y = c->Top() + c->Height() / 2;
        for (int k = 0; k <= 4; ++k)
            form.MouseMove({}, c->Left() + c->Width() * k / 4, y);
        form.MouseDown(mbLeft, {}, c->Left() + c->Width() / 2, y);
        form.MouseUp(mbLeft, {}, c->Left() + c->Width() / 2, y);
    }
    form.MouseLeaveForm();
    form.ProcessPaint();
}

inline void CheckSavedFormLoads(const TForm& form, TFormFormat format,
                                const std::string& rootClass) {
    std::vector<std::uint8_t> saved;
    try {
        saved = SaveFormToBytes(form, format, rootClass);
    } catch (const EFormFileError&) {
        return; // what the format cannot hold, as in CheckTreeRoundTrips
    }
    TAnyMethodForm again;
    FUZZ_CHECK(LoadFormFromBytes(again, saved, "saved") == rootClass);
    FUZZ_CHECK(SaveFormToBytes(again, format, rootClass) == saved);
}

inline void CheckLoads(const TFormObject& tree, const TSource& source) {
    TAnyMethodForm form;
    std::string rootClass;
    try {
        rootClass = LoadFormFromTree(form, tree, "input");
    } catch (const EFormFileError&) {
        return;
    }
    // Nothing lost: unchanged, the form gives back the tree it was read from, and its bytes.
    FUZZ_CHECK(WriteComponentTree(form, rootClass) == tree);
    FUZZ_CHECK(SaveFormToBytes(form, source.Format, rootClass) == source.Bytes);
    if (Paintable(form)) Exercise(form);
    CheckSavedFormLoads(form, TFormFormat::Binary, rootClass);
    CheckSavedFormLoads(form, TFormFormat::Text, rootClass);
}

// The error of a strict read, empty when it takes the bytes.
template <typename TRead> std::string StrictError(TRead read) {
    try {
        read();
        return "";
    } catch (const EFormFileError& e) {
        return e.what();
    }
}

inline void CheckStrictCheckAgrees(const TSource& source) {
    TAnyMethodForm loaded, checked;
    const std::string load =
        StrictError([&] { LoadFormFromBytes(loaded, source.Bytes, "input", {.Strict = true}); });
    FUZZ_CHECK(StrictError([&] { CheckFormStrictly(checked, source.Bytes, "input"); }) == load);
}

// Runs the checks and proves that the forms left nothing behind.
inline void CheckTree(const TFormObject& tree, const TSource& source) {
    CheckTreeRoundTrips(tree, source);
    RegisterClassesOnce();
    const std::size_t objects = TObject::LiveCount(), bitmaps = TBitmap::LiveCount(),
                      regions = LiveRegionCount(), brushes = LiveBrushCount(),
                      contexts = LiveDeviceContextCount();
    CheckLoads(tree, source);
    CheckStrictCheckAgrees(source);
    FUZZ_CHECK(TObject::LiveCount() == objects);
    FUZZ_CHECK(TBitmap::LiveCount() == bitmaps);
    FUZZ_CHECK(LiveRegionCount() == regions);
    FUZZ_CHECK(LiveBrushCount() == brushes);
    FUZZ_CHECK(LiveDeviceContextCount() == contexts);
}

} // namespace form_fuzz
