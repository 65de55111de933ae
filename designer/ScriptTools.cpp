// SPDX-License-Identifier: MIT
#include "designer/ScriptTools.h"

#include "platform/components/TypeInfo.h"

#include <charconv>
#include <filesystem>

namespace {

// Turns the words of a tool command into one call on the design session and hands back that call's
// result. RunToolCommand picks the command, looks its argument words up in the tables of TWord
// pairs below, and answers with a usage refusal when a word or the number of words doesn't fit.
// Only the slot command has options to gather, which Slot collects into a single change before it
// calls the session. Nothing is kept between calls, and the session isn't touched until the whole
// command has been read.
template <typename T> struct TWord {
    const char* Name;
    T Value;
};

// The value the word names, compared case-insensitively.
template <typename T, std::size_t N>
std::optional<T> Lookup(const TWord<T> (&words)[N], const std::string& word) {
    for (const TWord<T>& w : words)
        if (SameText(w.Name, word)) return w.Value;
    return std::nullopt;
}

constexpr TWord<TDesignAlign> kAligns[] = {
    {"left", TDesignAlign::Left},
    {"right", TDesignAlign::Right},
    {"top", TDesignAlign::Top},
    {"bottom", TDesignAlign::Bottom},
    {"hcenter", TDesignAlign::HCenter},
    {"vcenter", TDesignAlign::VCenter},
    {"parent-hcenter", TDesignAlign::ParentHCenter},
    {"parent-vcenter", TDesignAlign::ParentVCenter},
};
constexpr TWord<TDesignDimension> kDimensions[] = {
    {"width", TDesignDimension::Width},
    {"height", TDesignDimension::Height},
};
constexpr TWord<TDesignSizeTo> kSizes[] = {
    {"smallest", TDesignSizeTo::Smallest},
    {"largest", TDesignSizeTo::Largest},
    {"first", TDesignSizeTo::First},
};
constexpr TWord<TDesignSpacing> kSpacings[] = {
    {"across", TDesignSpacing::Across},
    {"down", TDesignSpacing::Down},
};
constexpr TWord<TGlyphSlot> kSlots[] = {
    {"top", TGlyphSlot::Top},     {"left", TGlyphSlot::Left},     {"center", TGlyphSlot::Center},
    {"right", TGlyphSlot::Right}, {"bottom", TGlyphSlot::Bottom},
};

TDesignResult Usage(const char* usage) {
    return TDesignResult::Refused(std::string("usage: ") + usage);
}

// slot SLOT [glyph FILE | clear] [letter CHAR | letter none]
TDesignResult Slot(TDesignSession& session, const std::vector<std::string>& args,
                   const std::string& folder) {
    constexpr const char* usage = "slot top|left|center|right|bottom [glyph FILE | clear] "
                                  "[letter CHAR|none]";
    // The slot alone is refused: at least one option must follow it.
    if (args.size() < 2) return Usage(usage);
    const std::optional<TGlyphSlot> slot = Lookup(kSlots, args[0]);
    if (!slot) return Usage(usage);
    TGlyphSlotChange change;
    change.Slot = *slot;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        // Glyph and clear both need the glyph still at Keep, so they exclude each other and
        // neither may come twice: "top clear glyph a.bmp" gets the usage text. A glyph or letter
        // as the last word lacks its value and ends there too.
        if (SameText(args[i], "glyph") && hasValue && change.Glyph == TGlyphSlotChange::Keep) {
            // The increment takes the file name here, so the loop goes on with the word after it.
            const std::filesystem::path file(args[++i]);
            change.Glyph = TGlyphSlotChange::Load;
            change.File = file.is_absolute() ? file.string() : (folder / file).string();
        } else if (SameText(args[i], "clear") && change.Glyph == TGlyphSlotChange::Keep) {
            change.Glyph = TGlyphSlotChange::Clear;
        } else if (SameText(args[i], "letter") && hasValue && !change.SetLetter) {
            change.SetLetter = true;
            // The condition moves i to the value before either branch reads args[i]. The word none
            // gives an empty letter.
            change.Letter = SameText(args[++i], "none") ? "" : args[i];
        } else {
            return Usage(usage);
        }
    }
    return session.ChangeGlyphs({change});
}

} // namespace

// Command names must match exactly, in lower case, while the argument words go through Lookup,
// which ignores case.
std::optional<TDesignResult> RunToolCommand(TDesignSession& session, const std::string& command,
                                            const std::vector<std::string>& args,
                                            const std::string& folder) {
    if (command == "select-all") {
        if (!args.empty()) return Usage("select-all");
        return session.SelectAll();
    }
    if (command == "align") {
        // The count is tested first, so args[0] is read only when it exists.
        const auto how = args.size() == 1 ? Lookup(kAligns, args[0]) : std::nullopt;
        if (!how)
            return Usage("align left|right|top|bottom|hcenter|vcenter|parent-hcenter|"
                         "parent-vcenter");
        return session.AlignSelection(*how);
    }
    if (command == "size") {
        const auto dimension = args.size() == 2 ? Lookup(kDimensions, args[0]) : std::nullopt;
        const auto to = args.size() == 2 ? Lookup(kSizes, args[1]) : std::nullopt;
        if (!dimension || !to) return Usage("size width|height smallest|largest|first");
        return session.SizeSelection(*dimension, *to);
    }
    if (command == "space") {
        const auto spacing = args.size() == 1 ? Lookup(kSpacings, args[0]) : std::nullopt;
        if (!spacing) return Usage("space across|down");
        return session.SpaceSelection(*spacing);
    }
    if (command == "front" || command == "back") {
        if (!args.empty()) return Usage(command == "front" ? "front" : "back");
        return command == "front" ? session.BringToFront() : session.SendToBack();
    }
    if (command == "grid") {
        int size = 0;
        const std::string word = args.size() == 1 ? args[0] : "";
        // The whole word must be a number: "8" passes, "8x" stops before its end and "+8" doesn't
        // parse at all. A wrong number of arguments leaves the word empty and is refused with
        // them. The range isn't tested here; the parsed number goes to SetGridSize as it is.
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), size);
        if (word.empty() || ec != std::errc() || end != word.data() + word.size())
            return Usage("grid N (N from 4 to 32)");
        return session.SetGridSize(size);
    }
    if (command == "slot") return Slot(session, args, folder);
    // No result, unlike a refusal, tells the caller that the command is not one of these.
    return std::nullopt;
}
