// SPDX-License-Identifier: MIT
// Forms come back as they came: saved unchanged, a form file is its own bytes; a change shows in
// a diff as its own lines, written in the file's line ends, indent and encoding.
#include "DesignerFixture.h"
#include "designer/DesignScript.h"
#include "platform/streaming/format/FormFile.h"

namespace {

// The forms written for these tests, one for each way files are spelled in the wild.
const char* const kSpelledForms[] = {
    "lf.txt",         "mixed-line-ends.txt", "bom.txt",           "quote-codes.txt",
    "long-float.txt", "hex-wrap.txt",        "string-pieces.txt", "list-layout.txt",
    "lazarus.lfm",    "lazarus-utf8.txt",    "two-frames.txt",    "unicode-name.txt",
};

// Lines with their line ends, so that a diff sees a changed line end.
std::vector<std::string> LinesOf(const std::string& text) {
    // Joined again, the lines give the text exactly. A CR with an LF after it is one line end, and
    // a lone CR or LF is one too: "a\r\nb\rc" becomes "a\r\n", "b\r" and "c". A last line without
    // an end is kept, and an empty text has no lines.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) {
            end = text.size();
        } else {
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
            ++end;
        }
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The lines of before that after lost, and those it gained: what lies between their common
// first and last lines (every change here is one run of lines).
struct TChange {
    // Both lists keep the line ends, so a line whose end alone changed is in both.
    std::vector<std::string> Removed;
    std::vector<std::string> Added;
};
// Two separate edits would come out as one run with the unchanged lines between them. A test that
// finds just one line removed and one added has therefore shown that the rest of the file is the
// same.
TChange ChangeBetween(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = LinesOf(before), b = LinesOf(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head. When an object is added after another one, the head
    // has already taken the first object's "  end" line; without the limit the tail would match
    // that line again and cut off the end of the added object.
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    return {{a.begin() + head, a.end() - tail}, {b.begin() + head, b.end() - tail}};
}

std::string LineEndOf(const std::string& line) {
    // CRLF is tested first because it also ends with LF. What is left counts as CR, even a line
    // with no end at all, so callers must pass a line that has one.
    return line.ends_with("\r\n") ? "\r\n" : line.ends_with('\n') ? "\n" : "\r";
}

class KeptSpelling : public DesignerTest {
protected:
    // The form file after the script's lines, as the designer saves it.
    std::string AfterScript(const std::string& form, const std::string& script) {
        // The form is opened anew on each call, so scripts run one after another do not build on
        // each other. The check is not a fatal one, because those work only in functions that
        // return nothing.
        EXPECT_TRUE(Session->Open(form).Ok) << form;
        RunDesignScript(*Session, script, "s.design");
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(Session->FormBytes(TDesignFormat::Text, bytes).Ok);
        return {bytes.begin(), bytes.end()};
    }
    // Converted files are written here, apart from the test data they are made from.
    TTempFolder Folder;
};

TEST_F(KeptSpelling, AFormSavedUnchangedIsItsOwnBytes) {
    for (const char* name : kSpelledForms) {
        SCOPED_TRACE(name);
        const std::string form = FormData(std::string("kept/") + name);
        const std::string original = ReadFile(form);
        // With an empty script this is just opening and saving.
        EXPECT_EQ(AfterScript(form, ""), original);
        // Without a format given, a text file is converted to binary, whatever the target's
        // extension says. The TPF0 check below makes sure of it, as the later comparison would
        // mean little between two texts.
        ConvertFormFile(form, Folder / "converted.txt", nullptr);
        const std::string binary = ReadFile(Folder / "converted.txt");
        ASSERT_TRUE(binary.starts_with("TPF0"));
        const TFormFormat text = TFormFormat::Text;
        // Asking for the format the file already has must keep its spelling, while the canonical
        // layout below drops it.
        ConvertFormFile(form, Folder / "same.txt", &text);
        EXPECT_EQ(ReadFile(Folder / "same.txt"), original);
        // Canonical text is what the binary form gives back, and what it gives back itself.
        ConvertFormFile(form, Folder / "canonical.txt", &text, TFormLayout::Canonical);
        ConvertFormFile(Folder / "converted.txt", Folder / "from-binary.txt", &text);
        const std::string canonical = ReadFile(Folder / "canonical.txt");
        EXPECT_EQ(canonical, ReadFile(Folder / "from-binary.txt"));
        // Writing canonical text a second time must change nothing, so the layout settles after
        // one pass.
        ConvertFormFile(Folder / "canonical.txt", Folder / "again.txt", &text,
                        TFormLayout::Canonical);
        EXPECT_EQ(ReadFile(Folder / "again.txt"), canonical);
    }
}

// Unlike the text forms, this one is also asked for in its own binary format, both from the
// session and from the converter.
TEST_F(KeptSpelling, ABinaryFormSavedUnchangedIsItsOwnBytes) {
    const std::string form = FormData("foreign-resource.dfm");
    Ok(Session->Open(form));
    std::vector<std::uint8_t> bytes;
    Ok(Session->FormBytes(TDesignFormat::Binary, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), ReadFile(form));
    const TFormFormat binary = TFormFormat::Binary;
    ConvertFormFile(form, Folder / "same.dfm", &binary);
    EXPECT_EQ(ReadFile(Folder / "same.dfm"), ReadFile(form));
}

TEST_F(KeptSpelling, AMoveChangesTheLeftLineAlone) {
    for (const char* name : kSpelledForms) {
        SCOPED_TRACE(name);
        const std::string form = FormData(std::string("kept/") + name);
        const std::string original = ReadFile(form);
        const TChange change =
            ChangeBetween(original, AfterScript(form, "select KvZarnButton1\nmove 8 0\n"));
        // These checks are fatal because the lines below read the first element of each list.
        ASSERT_EQ(change.Removed.size(), 1u);
        ASSERT_EQ(change.Added.size(), 1u);
        // Only the part before the equals sign is compared, since the files may spell the value in
        // different ways.
        EXPECT_EQ(change.Removed[0].substr(0, change.Removed[0].find('=')), "    Left ");
        const std::string lineEnd = LineEndOf(change.Removed[0]);
        // The button starts at 16 and moves by 8. The new line takes the end of the line it
        // replaces, which matters in the file that mixes line ends.
        EXPECT_EQ(change.Added[0], "    Left = 24" + lineEnd);
    }
}

TEST_F(KeptSpelling, ASetPropertyChangesOrAddsItsLineAlone) {
    for (const char* name : kSpelledForms) {
        SCOPED_TRACE(name);
        const std::string form = FormData(std::string("kept/") + name);
        const std::string original = ReadFile(form);
        // Two signs mark a file as UTF-8 here: a byte order mark at the start, or an LCLVersion
        // property. In the others the letter is written as a character code; ó is U+00F3, which is
        // 243.
        const bool utf8 = original.starts_with("\xEF\xBB\xBF") ||
                          original.find("LCLVersion") != std::string::npos;
        const TChange change =
            ChangeBetween(original, AfterScript(form, "select KvZarnButton1\nset Caption 'Gó'\n"));
        ASSERT_EQ(change.Added.size(), 1u);
        // The old caption's lines, however many it took, or none.
        if (!change.Removed.empty()) {
            EXPECT_TRUE(change.Removed[0].starts_with("    Caption ="));
        }
        // One file splits its caption over several lines, so up to three may go there. In the
        // others the old caption takes one line, or is missing.
        EXPECT_LE(change.Removed.size(), std::string(name) == "string-pieces.txt" ? 3u : 1u);
        // In the file's own encoding: a UTF-8 file takes the letter as it is.
        const std::string expected = utf8 ? "    Caption = 'Gó'" : "    Caption = 'G'#243";
        EXPECT_EQ(change.Added[0].substr(0, change.Added[0].find_first_of("\r\n")), expected);
    }
    // A string whose text is UTF-8 reads back as the same letters, and so does its binary form.
    const std::string form = FormData("kept/lazarus.lfm");
    Ok(Session->Open(form));
    std::vector<std::uint8_t> binary;
    Ok(Session->FormBytes(TDesignFormat::Binary, binary));
    // The binary form is parsed into a tree, so this checks the stored string and not how the text
    // file spelled it.
    const TFormObject tree = ReadFormData(binary, "binary");
    EXPECT_EQ(tree.FindProperty("Caption")->Value.StringAsUtf8(), "При");
}

TEST_F(KeptSpelling, ADropAddsItsLinesAndADeleteRemovesThemInTheFilesOwnLineEnds) {
    for (const char* name : kSpelledForms) {
        SCOPED_TRACE(name);
        const std::string form = FormData(std::string("kept/") + name);
        const std::string original = ReadFile(form);
        const TChange dropped =
            ChangeBetween(original, AfterScript(form, "drop TKvZarnButton 200 140\n"));
        EXPECT_TRUE(dropped.Removed.empty());
        // At least an object line and an end line, which the first and last checks below rely on.
        ASSERT_GE(dropped.Added.size(), 2u);
        EXPECT_TRUE(dropped.Added.front().starts_with("  object KvZarnButton2: TKvZarnButton"));
        EXPECT_EQ(dropped.Added.back().substr(0, 5), "  end");
        // The line end of the lines around it.
        const std::vector<std::string> lines = LinesOf(original);
        // The line before the last surely has an end, as only the last line of a file can lack
        // one.
        const std::string lineEnd = LineEndOf(lines[lines.size() - 2]);
        for (const std::string& line : dropped.Added)
            EXPECT_TRUE(line.ends_with(lineEnd)) << line;

        // The script runs on a freshly opened form, so the button dropped above is not there and
        // the comparison is again with the file itself.
        const TChange deleted =
            ChangeBetween(original, AfterScript(form, "select KvZarnButton1\ndelete\n"));
        EXPECT_TRUE(deleted.Added.empty());
        ASSERT_GE(deleted.Removed.size(), 2u);
        EXPECT_TRUE(deleted.Removed.front().starts_with("  object KvZarnButton1: TKvZarnButton"));
        EXPECT_EQ(deleted.Removed.back().substr(0, 5), "  end");
    }
}

TEST_F(KeptSpelling, ANewControlSentToTheBackIsWrittenBeforeTheFilesOwn) {
    const std::string form = FormData("kept/lf.txt");
    const std::string original = ReadFile(form);
    const TChange change =
        ChangeBetween(original, AfterScript(form, "drop TKvZarnButton 200 140\nback\n"));
    // Nothing may be removed: a new object in front of the others must not make the file's own
    // button be written anew.
    EXPECT_TRUE(change.Removed.empty());
    ASSERT_FALSE(change.Added.empty());
    EXPECT_EQ(change.Added.front(), "  object KvZarnButton2: TKvZarnButton\n");
    // Before the file's button, whose lines follow unchanged.
    const std::size_t at = original.find("  object KvZarnButton1");
    // Everything up to the file's own button is unchanged, so the new object starts exactly where
    // that button used to.
    EXPECT_EQ(original.substr(0, at),
              AfterScript(form, "drop TKvZarnButton 200 140\nback\n").substr(0, at));
}

TEST_F(KeptSpelling, UndoGivesBackTheFilesBytes) {
    for (const char* name : kSpelledForms) {
        SCOPED_TRACE(name);
        const std::string form = FormData(std::string("kept/") + name);
        const std::string original = ReadFile(form);
        // The moved text is the measure for redo: after an undo and a redo the file must have the
        // same bytes as after the move alone.
        const std::string moved = AfterScript(form, "select KvZarnButton1\nmove 8 0\n");
        // Setting the old number back would not be enough, since the Left line may have been
        // spelled in an unusual way. Undo has to bring back the spelling too.
        EXPECT_EQ(AfterScript(form, "select KvZarnButton1\nmove 8 0\nundo\n"), original);
        EXPECT_EQ(AfterScript(form, "select KvZarnButton1\nmove 8 0\nundo\nredo\n"), moved);
        EXPECT_EQ(AfterScript(form, "select KvZarnButton1\ndelete\nundo\n"), original);
    }
}

TEST_F(KeptSpelling, ALoneSurrogateIsKeptAsFormFilesKeepIt) {
    // With nothing selected the property goes to the form itself, hence the indent of two spaces
    // in the text below.
    Ok(Session->Select({}));
    // 55296 is 0xD800, the first half of a surrogate pair, here without its second half. It stands
    // for no character and has no valid UTF-8, so it must stay a code in the text and a single
    // unit in the binary string.
    Ok(Session->SetProperty("Caption", "'a'#55296'b'"));
    std::vector<std::uint8_t> bytes;
    Ok(Session->FormBytes(TDesignFormat::Text, bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("  Caption = 'a'#55296'b'\r\n"), std::string::npos) << text;
    Ok(Session->FormBytes(TDesignFormat::Binary, bytes));
    // The literal is split because b is also a hex digit and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(ReadFormData(bytes, "b").FindProperty("Caption")->Value.Wide, u"a\xD800"
                                                                            u"b");
}

TEST_F(KeptSpelling, FramesNameTheirOwnChildrenAndNamesMayHaveLettersBeyondAscii) {
    Ok(Session->Open(FormData("kept/two-frames.txt")));
    // Two frames and two edits make the four. The count goes by component, and the classes are
    // listed with their own numbers.
    EXPECT_EQ(Session->PlaceholderNote(),
              "4 components of classes this platform lacks were kept as placeholders: TFrameX (2), "
              "TEdit (2)");
    Ok(Session->Open(FormData("kept/unicode-name.txt")));
    const TNames names = Session->ComponentNames();
    // The two bytes are the UTF-8 form of one Cyrillic letter, U+0421. The literal is split before
    // the 1, which would otherwise be taken into the hex escape.
    EXPECT_NE(std::find(names.begin(), names.end(),
                        "Box\xD0\xA1"
                        "1"),
              names.end());
}

} // namespace
