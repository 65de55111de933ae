// SPDX-License-Identifier: MIT
#include "platform/streaming/format/FormFile.h"

#include "platform/files/ReadFile.h"
#include "platform/streaming/format/BinaryForm.h"
#include "platform/streaming/format/TextForm.h"
#include "tests/platform/streaming/StreamingTestUtil.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// Gives each test a temporary folder of its own, so that files can be written, converted and
// counted without touching anything else. Tests build file names with Path, and compare FileCount
// with the number of files they made themselves; a higher count would mean that a save left a
// temporary file behind.
class FormFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return FFolder / name; }
    std::size_t FileCount() const { return FFolder.Count(); }

    // Must stay declared before FDir: members are initialised in declaration order, and FDir takes
    // its value from this folder.
    TTempFolder FFolder{"zarn-formfile"};
    const std::filesystem::path FDir = FFolder.Path();
};

TEST(FormFormat, DetectsTheThreeContainers) {
    struct Case {
        std::string data;
        bool text;
    };
    // Keywords match in either case, after blanks or a UTF-8 byte order mark, and may end at a
    // line break as well as a space. The last entry needs the s suffix, since a plain literal
    // would be cut at its first zero byte.
    const Case cases[] = {
        {"object Form1: TForm1", true},
        {" \r\n\tINHERITED Form1: TForm1", true},
        {"\xEF\xBB\xBFinline Frame1: TFrame1", true},
        {"Object\nX", true},
        {"TPF0", false},
        {"\xFF\x0A\x00TFORM1\x00"s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(DetectFormFormat(BytesOf(c.data), "f"),
                  c.text ? TFormFormat::Text : TFormFormat::Binary);
    }
    // Near misses: "objection" starts with a keyword but doesn't end there, "tpf0" shows that the
    // binary signature is case-sensitive, unlike the keywords, and an empty file is no form
    // either.
    const std::string notForms[] = {"",         "objection", "<?xml?>",  "\xFF\x0B\x00"s,
                                    "\xFF\xFE", "tpf0",      "// object"};
    for (const std::string& data : notForms) {
        SCOPED_TRACE(data);
        try {
            DetectFormFormat(BytesOf(data), "x.dfm");
            // Reached only if nothing was thrown. The failure isn't fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "detected";
        } catch (const EFormFileError& e) {
            EXPECT_EQ(std::string(e.what()), "x.dfm: offset 0: not a form file");
        }
    }
}

TEST(FormFormat, DecidesFromTheFirstBytesOfAFileBeingRead) {
    // A start stays undecided while it could still grow into a form. FF 0A waits for its third
    // byte and " inh" for the rest of the keyword, whereas "INLINE\t" is settled by the tab that
    // ends the word.
    const struct {
        std::string Start;
        std::optional<TFormFormat> Format; // nothing: undecided until more is read
    } cases[] = {
        {"", std::nullopt},
        {"TP", std::nullopt},
        {"\xFF\x0A"s, std::nullopt},
        {"\xEF\xBB"s, std::nullopt},
        {"  \r\n\t", std::nullopt},
        {" inh", std::nullopt},
        {"object", std::nullopt}, // "objection" would be no form
        {"TPF0", TFormFormat::Binary},
        {"\xFF\x0A\x00"s, TFormFormat::Binary},
        {"\xEF\xBB\xBF  object ", TFormFormat::Text},
        {"INLINE\t", TFormFormat::Text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Start);
        // False says that more bytes may follow, which is what makes "undecided" a possible
        // answer.
        EXPECT_EQ(DetectFormFormatStart(BytesOf(c.Start), false, "f"), c.Format);
    }
    // Each of these already contradicts every accepted start, so waiting for more bytes could not
    // help: "TPF1" fails on its fourth byte, "objectx" on the letter after the keyword.
    for (const std::string& start :
         {"x"s, "\0"s, "TPF1"s, "objectx"s, "\xEF\xBB\xBFo\0"s, "   <"s}) {
        SCOPED_TRACE(start);
        EXPECT_THROW(DetectFormFormatStart(BytesOf(start), false, "f"), EFormFileError);
    }
    // At the end of the file what is cut short is no form.
    EXPECT_THROW(DetectFormFormatStart(BytesOf("TP"), true, "f"), EFormFileError);
    // The same six letters were undecided above; the end of the file now serves as the end of the
    // word.
    EXPECT_EQ(DetectFormFormatStart(BytesOf("object"), true, "f"), TFormFormat::Text);
}

TEST(FormFormat, AConversionWritesTheGivenFormatElseTheOther) {
    const TFormFormat text = TFormFormat::Text, binary = TFormFormat::Binary;
    EXPECT_EQ(ConversionFormat(text, nullptr), binary);
    EXPECT_EQ(ConversionFormat(binary, nullptr), text);
    // A requested format wins even when it equals the source format, so text stays text here
    // instead of becoming binary.
    EXPECT_EQ(ConversionFormat(text, &text), text);
    EXPECT_EQ(ConversionFormat(binary, &binary), binary);
    EXPECT_EQ(ConversionFormat(binary, &text), text);
}

// Devices and streams of other data are refused by their first bytes, not read to their end;
// form files are read up to the input limit.
TEST_F(FormFileTest, ReadsOnlyWhatCanBeAFormFile) {
    // Starts like a real text form, so that the size and not the first bytes gets it refused.
    // ftruncate then extends it to 268435456 + 1 bytes without the test having to write them.
    const int fd = ::open(Path("huge.dfm").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_EQ(::write(fd, "object F: TForm\n", 16), 16);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(MaxInputFileBytes) + 1), 0);
    ::close(fd);
    const struct {
        std::string Path;
        std::string Error;
    } cases[] = {
        {"/dev/zero", "/dev/zero: offset 0: not a form file"},
        {"/dev/urandom", "/dev/urandom: offset 0: not a form file"},
        {Path("huge.dfm"), Path("huge.dfm") + ": file of 268435457 bytes is larger than the "
                                              "limit of 256 MiB"},
        {FDir.string(), FDir.string() + ": is a directory"},
    };
    for (const auto& c : cases) {
        try {
            ReadFormFileBytes(c.Path);
            ADD_FAILURE() << c.Path << " was read";
        } catch (const EFormFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.Error);
        }
    }
}

TEST_F(FormFileTest, ConvertsBothWaysAndBackByteForByte) {
    const TFormObject tree = EveryKindTree();
    const std::string text = WriteTextForm(tree);
    WriteFormFileBytes(Path("a.txt"), BytesOf(text));
    EXPECT_EQ(ConvertFormFile(Path("a.txt"), Path("a.dfm")), TFormFormat::Binary);
    // Compared with the writer's own output, so an error that the way back would cancel out still
    // shows.
    EXPECT_EQ(ReadFormFileBytes(Path("a.dfm")), WriteBinaryForm(tree));
    EXPECT_EQ(ConvertFormFile(Path("a.dfm"), Path("b.txt")), TFormFormat::Text);
    EXPECT_EQ(StringOf(ReadFormFileBytes(Path("b.txt"))), text);
    // Without this argument the binary a.dfm would be turned into text; with it the copy has to
    // match byte for byte.
    const TFormFormat binary = TFormFormat::Binary;
    EXPECT_EQ(ConvertFormFile(Path("a.dfm"), Path("c.dfm"), &binary), TFormFormat::Binary);
    EXPECT_EQ(ReadFormFileBytes(Path("c.dfm")), ReadFormFileBytes(Path("a.dfm")));
}

TEST_F(FormFileTest, ConvertingInPlaceReplacesTheFile) {
    WriteFormFileBytes(Path("f.dfm"), WriteBinaryForm(EveryKindTree()));
    // Source and target are the same file, so the input has to be read completely before it is
    // replaced. Given no format, the binary form becomes text although the name still ends in
    // .dfm.
    ConvertFormFile(Path("f.dfm"), Path("f.dfm"));
    TFormFormat format;
    EXPECT_EQ(ReadFormFile(Path("f.dfm"), &format), EveryKindTree());
    EXPECT_EQ(format, TFormFormat::Text);
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(FormFileTest, AFailedConversionLeavesTheTargetAlone) {
    WriteFormFileBytes(Path("out.txt"), BytesOf("keep me"));
    // Offsets: 0-3 signature, 4-6 class name "TA" with its length, 7 empty object name, 8-9
    // property name "P", 10 the value's kind byte, 0x63. Reading fails on that last byte, hence
    // position 10 below.
    WriteFormFileBytes(Path("bad.dfm"), BytesOf("TPF0\x02TA\x00\x01P\x63"s));
    try {
        ConvertFormFile(Path("bad.dfm"), Path("out.txt"));
        ADD_FAILURE() << "converted";
    } catch (const EFormFileError& e) {
        // A reading error names the source file, while the writing error further down names the
        // target.
        EXPECT_EQ(e.FileName(), Path("bad.dfm"));
        EXPECT_EQ(e.Position(), 10u);
    }
    // A tree that text cannot hold fails before anything is written.
    TFormObject nan;
    nan.ClassName = "TA";
    // Infinity fits in a binary single, so nan.dfm can be written and read back; only the text
    // writer refuses it.
    nan.Properties.push_back({"P", SingleOf(std::numeric_limits<float>::infinity())});
    WriteFormFileBytes(Path("nan.dfm"), WriteBinaryForm(nan));
    try {
        ConvertFormFile(Path("nan.dfm"), Path("out.txt"));
        ADD_FAILURE() << "converted";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(e.FileName(), Path("out.txt"));
        EXPECT_NE(e.Reason().find("not a finite number"), std::string::npos);
    }
    // ReadFormFileBytes would refuse "keep me" by its first bytes, so the plain file reader is
    // used.
    EXPECT_EQ(StringOf(ReadWholeFile(Path("out.txt"), 100)), "keep me");
    // out.txt, bad.dfm and nan.dfm, with nothing left over from the two failed conversions.
    EXPECT_EQ(FileCount(), 3u);
}

TEST_F(FormFileTest, ReplacingKeepsTheModeAndLeavesNoTemporaryFile) {
    WriteFormFileBytes(Path("m"), BytesOf("one"));
    ::chmod(Path("m").c_str(), 0640);
    WriteFormFileBytes(Path("m"), BytesOf("two"));
    struct stat st;
    ASSERT_EQ(::stat(Path("m").c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions that the replaced file had.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(StringOf(ReadWholeFile(Path("m"), 100)), "two");
    EXPECT_EQ(FileCount(), 1u);
    // Saving doesn't create missing folders.
    EXPECT_THROW(WriteFormFileBytes(Path("missing/dir/file"), BytesOf("x")), EFormFileError);
    EXPECT_THROW(ReadFormFileBytes(Path("absent")), EFormFileError);
    EXPECT_THROW(ReadFormFileBytes(FDir.string()), EFormFileError);
}

TEST_F(FormFileTest, AFormTooLargeToReadBackIsNotSaved) {
    WriteFormFileBytes(Path("a.txt"), BytesOf("keep me"));
    // One byte over the limit, the smallest size that must be refused.
    const std::vector<std::uint8_t> large(MaxInputFileBytes + 1, ' ');
    const std::string reason =
        "not saved: the form takes 268435457 bytes, more than the read limit of 256 MiB";
    try {
        WriteFormFileBytes(Path("a.txt"), large);
        ADD_FAILURE() << "saved";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(std::string(e.what()), Path("a.txt") + ": " + reason);
    }
    try {
        // The small file comes first and would fit by itself. The count of 1 below proves that
        // b.txt wasn't saved before c.txt was refused.
        WriteFormFilesBytes({{Path("b.txt"), BytesOf("small")}, {Path("c.txt"), large}});
        ADD_FAILURE() << "saved";
    } catch (const EFormFileError& e) {
        EXPECT_EQ(std::string(e.what()), Path("c.txt") + ": " + reason);
    }
    EXPECT_EQ(StringOf(ReadWholeFile(Path("a.txt"), 100)), "keep me");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(FormFileTest, FormFilesAreSavedTogetherOrNotAtAll) {
    WriteFormFilesBytes({{Path("a.txt"), BytesOf("a")}, {Path("b.txt"), BytesOf("b")}});
    EXPECT_EQ(StringOf(ReadWholeFile(Path("b.txt"), 100)), "b");
    // The target that can be saved precedes the one that can't, so a.txt would hold "new" if files
    // were replaced one at a time as they came.
    EXPECT_THROW(WriteFormFilesBytes(
                     {{Path("a.txt"), BytesOf("new")}, {Path("missing/dir/file"), BytesOf("x")}}),
                 EFormFileError);
    EXPECT_EQ(StringOf(ReadWholeFile(Path("a.txt"), 100)), "a");
    EXPECT_EQ(FileCount(), 2u);
}

} // namespace
