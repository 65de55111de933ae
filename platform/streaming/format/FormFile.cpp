// SPDX-License-Identifier: MIT
#include "platform/streaming/format/FormFile.h"

#include "platform/files/FileErrors.h"
#include "platform/files/ReadFile.h"
#include "platform/files/SaveFile.h"
#include "platform/streaming/format/BinaryForm.h"
#include "platform/streaming/format/TextForm.h"

#include <string_view>

namespace {

// Moves forms between disk, bytes and trees, and converts one format into the other. The first
// bytes decide the format, and that choice picks the reader; writing goes the other way, from a
// tree or a stream of items to bytes that are size-checked and then saved. Conversion joins a
// reader straight to a writer and saves only once the whole output is in memory. Errors leave as
// EFormFileError: those of the file layer keep their name and reason but have no position, and
// those raised without a file name get one here.
[[noreturn]] void FailFile(const EFileError& e) {
    throw EFormFileError(e.Name(), EFormFileError::wNone, 0, e.Reason());
}

// The same four bytes are skipped before the first keyword and accepted after it.
bool IsBlank(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Partial means that the bytes so far agree but ran out before the word did; it arises only while
// more data may follow.
enum class TMatch { No, Partial, Yes };

// Whether data from at on begins with word, or is too short to tell.
TMatch Match(std::span<const std::uint8_t> data, std::size_t at, std::string_view word,
             bool foldCase, bool complete) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Tested before each read, so at may equal data.size() but must not exceed it. "TP"
        // against "TPF0" is Partial while the file is still being read and No once it is complete.
        if (at + i == data.size()) return complete ? TMatch::No : TMatch::Partial;
        // Setting bit 0x20 turns 'O' (4F) into 'o' (6F), so with foldCase the word must be given
        // in lower case. The binary headers are matched without it, since "TPF0" has capitals.
        const std::uint8_t c = foldCase ? data[at + i] | 0x20 : data[at + i];
        if (c != static_cast<std::uint8_t>(word[i])) return TMatch::No;
    }
    return TMatch::Yes;
}

// A keyword ends at a blank or at the end of the file.
TMatch MatchKeyword(std::span<const std::uint8_t> data, std::size_t at, std::string_view word,
                    bool complete) {
    const TMatch m = Match(data, at, word, true, complete);
    if (m != TMatch::Yes) return m;
    const std::size_t next = at + word.size();
    // "object" at the end of an unfinished read may still grow into "objects", which is no
    // keyword, so it stays Partial until the next byte or the end is known.
    if (next == data.size()) return complete ? TMatch::Yes : TMatch::Partial;
    return IsBlank(data[next]) ? TMatch::Yes : TMatch::No;
}

// What is written can be read back.
void CheckReadable(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Runs before the save, so an oversized form never reaches it; exactly the limit is still
    // accepted. The shift by 20 turns bytes into MiB for the message.
    if (bytes.size() > MaxInputFileBytes)
        throw EFormFileError(WritingName(path), EFormFileError::wNone, 0,
                             "not saved: the form takes " + std::to_string(bytes.size()) +
                                 " bytes, more than the read limit of " +
                                 std::to_string(MaxInputFileBytes >> 20) + " MiB");
}

// Errors of the format layers carry no file name; name the file they came from.
[[noreturn]] void Rethrow(const EFormFileError& e, const std::string& path) {
    // Only the name changes: the line or offset found by the format layer is kept.
    throw EFormFileError(path, e.Where(), e.Position(), e.Reason());
}

} // namespace

TFormFormat DetectFormFormat(const std::vector<std::uint8_t>& data, const std::string& fileName) {
    // With complete set no match can be Partial, so the call either returns a format or throws,
    // and the optional is never empty here.
    return *DetectFormFormatStart(data, true, fileName);
}

std::optional<TFormFormat> DetectFormFormatStart(std::span<const std::uint8_t> start, bool complete,
                                                 const std::string& fileName) {
    // Set when some beginning is still possible. A later full match wins over it, and only the end
    // of the function turns it into "no answer yet".
    bool undecided = false;
    // The second header is given its length because it holds a NUL; built from the pointer alone
    // it would end after two bytes.
    for (std::string_view header :
         {std::string_view("TPF0"), std::string_view("\xFF\x0A\x00", 3)}) {
        const TMatch m = Match(start, 0, header, false, complete);
        if (m == TMatch::Yes) return TFormFormat::Binary;
        undecided = undecided || m == TMatch::Partial;
    }
    std::size_t at = 0;
    const TMatch bom = Match(start, 0, "\xEF\xBB\xBF", false, complete);
    // The mark counts only at offset 0, before the blanks; one that comes after blanks is not
    // skipped.
    if (bom == TMatch::Yes) at = 3;
    undecided = undecided || bom == TMatch::Partial;
    while (at < start.size() && IsBlank(start[at]))
        ++at;
    if (at == start.size() && !complete) return std::nullopt;
    for (const char* keyword : {"object", "inherited", "inline"}) {
        const TMatch m = MatchKeyword(start, at, keyword, complete);
        if (m == TMatch::Yes) return TFormFormat::Text;
        undecided = undecided || m == TMatch::Partial;
    }
    // Refusal has to wait until every beginning is ruled out. "inh" gives no answer while data may
    // follow, since it can become "inherited", but throws when the file ends there.
    if (undecided) return std::nullopt;
    throw EFormFileError::AtOffset(fileName, 0, "not a form file");
}

void ReadFormData(std::vector<std::uint8_t>&& data, const std::string& fileName, TFormSink& sink) {
    if (DetectFormFormat(data, fileName) == TFormFormat::Binary) {
        // The reader gets a pointer into data, which therefore has to stay unchanged until the
        // call returns.
        ReadBinaryForm(data.data(), data.size(), fileName, sink);
        return;
    }
    std::string text(data.begin(), data.end());
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity;
    // otherwise two copies of the file would stay in memory during the whole parse.
    std::vector<std::uint8_t>().swap(data); // the text holds it now
    ReadTextForm(std::move(text), fileName, sink);
}

void ReadFormData(const std::vector<std::uint8_t>& data, const std::string& fileName,
                  TFormSink& sink) {
    if (DetectFormFormat(data, fileName) == TFormFormat::Binary)
        ReadBinaryForm(data.data(), data.size(), fileName, sink);
    else
        ReadTextForm(std::string(data.begin(), data.end()), fileName, sink);
}

TFormObject ReadFormData(const std::vector<std::uint8_t>& data, const std::string& fileName,
                         TFormFormat* format) {
    const TFormFormat detected = DetectFormFormat(data, fileName);
    // Set before parsing, so the caller learns the format even when the reader then throws.
    if (format) *format = detected;
    if (detected == TFormFormat::Binary) return ReadBinaryForm(data, fileName);
    return ReadTextForm(std::string(data.begin(), data.end()), fileName);
}

std::vector<std::uint8_t> WriteFormData(const TFormObject& root, TFormFormat format,
                                        TFormLayout layout) {
    if (format == TFormFormat::Binary) return WriteBinaryForm(root, layout);
    // The text is built whole and then copied to bytes, so both exist for a moment.
    const std::string text = WriteTextForm(root, layout);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> ReadFormFileBytes(const std::string& path) {
    const std::string name = ReadingName(path);
    try {
        return ReadWholeFile(path, MaxInputFileBytes,
                             [&](std::span<const std::uint8_t> start, bool complete) {
                                 // The answer is true once the format is known and false while
                                 // more bytes are needed; data of another kind leaves by the
                                 // exception thrown inside the check.
                                 return DetectFormFormatStart(start, complete, name).has_value();
                             });
    } catch (const EFileError& e) {
        FailFile(e);
    }
}

void WriteFormFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    CheckReadable(path, bytes);
    try {
        SaveFile(path, bytes);
    } catch (const EFileError& e) {
        FailFile(e);
    }
}

void WriteFormFilesBytes(const std::vector<TFormFileBytes>& files) {
    std::vector<TFileToSave> saves;
    for (const TFormFileBytes& file : files) {
        // All sizes are checked before SaveFiles is called, so one oversized form stops the group
        // before anything is saved.
        CheckReadable(file.Path, file.Bytes);
        saves.push_back({file.Path, file.Bytes});
    }
    try {
        SaveFiles(saves);
    } catch (const EFileError& e) {
        FailFile(e);
    }
}

TFormObject ReadFormFile(const std::string& path, TFormFormat* format) {
    return ReadFormData(ReadFormFileBytes(path), ReadingName(path), format);
}

void WriteFormFile(const std::string& path, const TFormObject& root, TFormFormat format,
                   TFormLayout layout) {
    std::vector<std::uint8_t> bytes;
    try {
        // Only the making of the bytes is inside the try, as its errors lack the path;
        // WriteFormFileBytes names the path itself.
        bytes = WriteFormData(root, format, layout);
    } catch (const EFormFileError& e) {
        Rethrow(e, WritingName(path));
    }
    WriteFormFileBytes(path, bytes);
}

TFormFormat ConversionFormat(TFormFormat source, const TFormFormat* target) {
    // A given target may equal the source format; the file is then read and written anew in that
    // format.
    if (target) return *target;
    return source == TFormFormat::Text ? TFormFormat::Binary : TFormFormat::Text;
}

TFormFormat ConvertFormFile(const std::string& inPath, const std::string& outPath,
                            const TFormFormat* target, TFormLayout layout) {
    return ConvertFormFile(ReadFormFileBytes(inPath), inPath, outPath, target, layout);
}

TFormFormat ConvertFormFile(std::vector<std::uint8_t>&& in, const std::string& inPath,
                            const std::string& outPath, const TFormFormat* target,
                            TFormLayout layout) {
    // Detected here as well as in ReadFormData, because the writer must exist before reading
    // starts. It has to come before in is moved from.
    const TFormFormat format = ConversionFormat(DetectFormFormat(in, ReadingName(inPath)), target);
    // One item at a time from the reader to the writer: no tree of the whole form is made.
    const std::unique_ptr<TFormWriter> writer =
        format == TFormFormat::Text ? NewTextFormWriter(layout) : NewBinaryFormWriter(layout);
    std::vector<std::uint8_t> out;
    try {
        ReadFormData(std::move(in), ReadingName(inPath), *writer);
        // Taken only after the reader has returned, when the root has ended.
        out = writer->TakeBytes();
    } catch (const EFormFileError& e) {
        // The writer's refusals name no file: they are the output's.
        if (!e.FileName().empty()) throw;
        Rethrow(e, WritingName(outPath));
    }
    // Reached only after a full conversion, so a failed one leaves outPath alone. The input is in
    // memory by now, so outPath may be the same path as inPath.
    WriteFormFileBytes(outPath, out);
    return format;
}
