// SPDX-License-Identifier: MIT
#include "platform/packages/ElfFile.h"

namespace {

// Parses an ELF file held in memory into a list of sections, once, in the constructor; the other
// methods answer from that list and the bytes. The constructor refuses sections with file content
// outside the data, so Data and StringAt can cut their spans without checking the range again.
// Exports come from the dynamic symbol tables. Needed libraries, the shared object name and search
// paths go through Dynamic, which returns the entries along with the string table their values
// point into.
constexpr std::uint16_t SHN_UNDEF = 0;
constexpr std::uint16_t SHN_XINDEX = 0xFFFF;
constexpr std::uint64_t DT_NULL = 0;
constexpr std::uint64_t DT_NEEDED = 1;
constexpr std::uint64_t DT_SONAME = 14;
constexpr std::uint64_t DT_RPATH = 15;
constexpr std::uint64_t DT_RUNPATH = 29;
constexpr std::uint8_t STB_GLOBAL = 1;
constexpr std::uint8_t STB_WEAK = 2;
constexpr std::uint8_t STB_GNU_UNIQUE = 10;
constexpr std::uint8_t STV_DEFAULT = 0;
constexpr std::uint8_t STV_PROTECTED = 3;

// True when [offset, offset + size) lies within total, without overflow.
bool Fits(std::uint64_t offset, std::uint64_t size, std::uint64_t total) {
    // Comparing offset + size with total could be fooled by wrapping: offset 8 with size 2^64 - 4
    // adds up to 4.
    return offset <= total && size <= total - offset;
}

} // namespace

TElfFile::TElfFile(std::span<const std::uint8_t> bytes, std::string file)
    : FBytes(bytes), FFile(std::move(file)) {
    // Uses FFile because the parameter file has already been moved from.
    TByteReader r(bytes, FFile, 0);
    // The size test comes first and covers the single-byte checks below, which index the bytes
    // directly.
    if (bytes.size() < 16 || bytes[0] != 0x7F || bytes[1] != 'E' || bytes[2] != 'L' ||
        bytes[3] != 'F')
        r.FailAt(0, "not an ELF file");
    if (bytes[4] != 1 && bytes[4] != 2) r.FailAt(4, "unknown ELF class");
    F64 = bytes[4] == 2;
    if (bytes[5] == 2) r.FailAt(5, "big-endian ELF files are not supported");
    if (bytes[5] != 1) r.FailAt(5, "unknown ELF byte order");
    if (bytes[6] != 1) r.FailAt(6, "unknown ELF version");
    r.Seek(16, "ELF header");
    FType = r.U16("ELF header");
    r.U16("ELF header"); // machine
    r.U32("ELF header"); // version
    // Addresses and offsets take 8 bytes in a 64-bit file and 4 in a 32-bit one, so F64 must be
    // set before this is called. Reads whose result is dropped just move the reader to the next
    // field.
    const auto word = [&](const char* what) { return F64 ? r.U64(what) : r.U32(what); };
    word("ELF header"); // entry
    word("ELF header"); // program headers
    const std::uint64_t shoff = word("ELF header");
    r.U32("ELF header"); // flags
    r.U16("ELF header"); // header size
    r.U16("ELF header"); // program header entry size
    r.U16("ELF header"); // program header count
    // Kept for error messages, as the position depends on the class: 58 in a 64-bit file, 46 in a
    // 32-bit one.
    const std::size_t shentsizePos = r.Pos();
    const std::uint16_t shentsize = r.U16("ELF header");
    const std::size_t shnumPos = r.Pos();
    std::uint64_t shnum = r.U16("ELF header");
    std::uint32_t shstrndx = r.U16("ELF header");

    if (shoff == 0) r.FailAt(shnumPos, "the file has no section headers");
    const std::uint16_t minEntry = F64 ? 64 : 40;
    // Larger entries are allowed: shentsize is the step between headers, and only the known fields
    // at the start of each are read.
    if (shentsize < minEntry)
        r.FailAt(shentsizePos,
                 "section header size " + std::to_string(shentsize) + " is too small");
    // Guarantees that header 0 can be read before the section count is known.
    if (!Fits(shoff, shentsize, bytes.size()))
        r.FailAt(F64 ? 40 : 32, "section headers lie beyond the end of the file");

    // The caller must make sure that the header at index lies within the bytes. The name comes
    // back as an offset, because the table holding the names is known only after all headers are
    // read.
    auto readHeader = [&](std::uint64_t index) {
        TElfSection s;
        s.HeaderOffset = shoff + index * shentsize;
        TByteReader h(bytes.subspan(s.HeaderOffset, shentsize), FFile, s.HeaderOffset);
        const auto hword = [&](const char* what) { return F64 ? h.U64(what) : h.U32(what); };
        const std::uint32_t name = h.U32("section header");
        s.Type = h.U32("section header");
        s.Flags = hword("section header");
        hword("section header"); // address
        s.Offset = hword("section header");
        s.Size = hword("section header");
        s.Link = h.U32("section header");
        h.U32("section header"); // info
        hword("section header"); // alignment
        s.EntrySize = hword("section header");
        return std::pair{s, name};
    };

    // Counts too large for the ELF header live in the first section header.
    const TElfSection first = readHeader(0).first;
    // Must precede the count check, which needs the final number. A count of 0 in the ELF header
    // defers to the Size of section 0, and an index of SHN_XINDEX to its Link.
    if (shnum == 0) shnum = first.Size;
    if (shstrndx == SHN_XINDEX) shstrndx = first.Link;
    // Dividing the space left avoids the overflow that a huge count times shentsize could cause.
    // shoff is already known to lie within the file, and shentsize is not zero.
    if (shnum == 0 || shnum > (bytes.size() - shoff) / shentsize)
        r.FailAt(shnumPos,
                 "section header count " + std::to_string(shnum) + " does not fit the file");

    std::vector<std::uint32_t> nameOffsets;
    for (std::uint64_t i = 0; i < shnum; ++i) {
        auto [s, name] = readHeader(i);
        // A NOBITS section occupies no bytes in the file, so its offset and size are not held to
        // the file's length.
        if (s.Type != SHT_NOBITS_ && !Fits(s.Offset, s.Size, bytes.size()))
            throw EModuleError(FFile, s.HeaderOffset,
                               "section " + std::to_string(i) + " lies beyond the end of the file");
        FSections.push_back(s);
        nameOffsets.push_back(name);
    }
    if (shstrndx >= FSections.size() || FSections[shstrndx].Type != SHT_STRTAB_)
        r.FailAt(F64 ? 62 : 50,
                 "section name table index " + std::to_string(shstrndx) + " is not a string table");
    const TElfSection names = FSections[shstrndx];
    // A second pass, since the name table may come after the sections that refer to it.
    for (std::size_t i = 0; i < FSections.size(); ++i)
        FSections[i].Name = StringAt(names, nameOffsets[i], FSections[i].HeaderOffset);
}

// The table must be a section with file content. An offset outside it is reported at from, the
// place that holds the reference; an unterminated string is reported where the string itself
// starts.
std::string TElfFile::StringAt(const TElfSection& table, std::uint64_t offset,
                               std::uint64_t from) const {
    if (offset >= table.Size)
        throw EModuleError(FFile, from,
                           "string offset " + std::to_string(offset) +
                               " lies outside its string table");
    const auto data = FBytes.subspan(table.Offset, table.Size);
    std::string s;
    for (std::uint64_t i = offset;; ++i) {
        // Testing for equality is enough, as i starts below the table size and grows by one.
        // Without this stop the scan would run on into the bytes after the table.
        if (i == data.size())
            throw EModuleError(FFile, table.Offset + offset,
                               "string has no terminating zero within its table");
        if (data[i] == 0) break;
        s.push_back(static_cast<char>(data[i]));
    }
    return s;
}

// The first of several sections with the same name wins. The pointer refers into FSections, so it
// must not outlive this object.
const TElfSection* TElfFile::FindSection(std::string_view name) const {
    for (const auto& s : FSections)
        if (s.Name == name) return &s;
    return nullptr;
}

std::span<const std::uint8_t> TElfFile::Data(const TElfSection& section) const {
    // The range of such a section was never checked, so cutting a span from it could leave the
    // bytes.
    if (section.Type == SHT_NOBITS_) return {};
    return FBytes.subspan(section.Offset, section.Size);
}

std::vector<TElfSymbol> TElfFile::ExportedSymbols() const {
    std::vector<TElfSymbol> out;
    for (const auto& s : FSections) {
        if (s.Type != SHT_DYNSYM_) continue;
        const std::uint64_t entry = F64 ? 24 : 16;
        // A whole number of entries of the expected size means the loop below ends exactly at the
        // end of the table.
        if (s.EntrySize != entry || s.Size % entry != 0)
            throw EModuleError(FFile, s.HeaderOffset, "dynamic symbol table has a wrong layout");
        if (s.Link >= FSections.size() || FSections[s.Link].Type != SHT_STRTAB_)
            throw EModuleError(FFile, s.HeaderOffset, "dynamic symbols have no string table");
        const TElfSection& strings = FSections[s.Link];
        TByteReader r(Data(s), FFile, s.Offset);
        while (!r.AtEnd()) {
            const std::size_t at = r.Pos();
            TElfSymbol sym;
            std::uint32_t name = r.U32("symbol");
            std::uint8_t info, other;
            // The 64-bit layout puts the info, visibility and section fields before the value and
            // size, the 32-bit layout after them.
            if (F64) {
                info = r.U8("symbol");
                other = r.U8("symbol");
                sym.Section = r.U16("symbol");
                r.U64("symbol");
                r.U64("symbol");
            } else {
                r.U32("symbol");
                r.U32("symbol");
                info = r.U8("symbol");
                other = r.U8("symbol");
                sym.Section = r.U16("symbol");
            }
            // Two values share the byte: 0x12 gives binding 1 and kind 2.
            sym.Binding = info >> 4;
            sym.Kind = info & 0xF;
            sym.Visibility = other & 3;
            const bool global = sym.Binding == STB_GLOBAL || sym.Binding == STB_WEAK ||
                                sym.Binding == STB_GNU_UNIQUE;
            const bool visible = sym.Visibility == STV_DEFAULT || sym.Visibility == STV_PROTECTED;
            // Skipped before the name is looked up, so a bad name offset in a symbol that is not
            // exported raises no error.
            if (!global || !visible || sym.Section == SHN_UNDEF) continue;
            sym.Name = StringAt(strings, name, s.Offset + at);
            out.push_back(std::move(sym));
        }
    }
    return out;
}

// Sets strings to null when there is no dynamic section. The result is then empty, so callers that
// use the table only inside their loop over the entries do not touch the null pointer.
std::vector<TElfFile::TDynamicEntry> TElfFile::Dynamic(const TElfSection** strings) const {
    std::vector<TDynamicEntry> out;
    *strings = nullptr;
    for (const auto& s : FSections) {
        if (s.Type != SHT_DYNAMIC_) continue;
        if (s.Link >= FSections.size() || FSections[s.Link].Type != SHT_STRTAB_)
            throw EModuleError(FFile, s.HeaderOffset, "dynamic section has no string table");
        *strings = &FSections[s.Link];
        TByteReader r(Data(s), FFile, s.Offset);
        // Stops at DT_NULL or when less than a whole entry is left, so an unterminated list is
        // accepted.
        while (r.Remaining() >= (F64 ? 16u : 8u)) {
            TDynamicEntry e;
            e.Tag = F64 ? r.U64("dynamic entry") : r.U32("dynamic entry");
            e.Value = F64 ? r.U64("dynamic entry") : r.U32("dynamic entry");
            if (e.Tag == DT_NULL) break;
            out.push_back(e);
        }
        // Only the first dynamic section is read.
        break;
    }
    return out;
}

std::vector<std::string> TElfFile::NeededLibraries() const {
    const TElfSection* strings;
    std::vector<std::string> out;
    for (const auto& e : Dynamic(&strings))
        if (e.Tag == DT_NEEDED) out.push_back(StringAt(*strings, e.Value, strings->HeaderOffset));
    return out;
}

std::string TElfFile::SoName() const {
    const TElfSection* strings;
    // The first DT_SONAME entry decides; later ones are not looked at.
    for (const auto& e : Dynamic(&strings))
        if (e.Tag == DT_SONAME) return StringAt(*strings, e.Value, strings->HeaderOffset);
    return {};
}

std::vector<std::string> TElfFile::SearchPaths() const {
    const TElfSection* strings;
    std::vector<std::string> out;
    for (const auto& e : Dynamic(&strings)) {
        // Both tags are treated alike, and their directories are kept in the order of the entries.
        if (e.Tag != DT_RUNPATH && e.Tag != DT_RPATH) continue;
        const std::string list = StringAt(*strings, e.Value, strings->HeaderOffset);
        for (std::size_t start = 0;;) {
            const std::size_t colon = list.find(':', start);
            // "a:b" gives "a" and "b", and empty parts are kept as empty strings. For the last
            // part colon is npos, so the count exceeds what is left and substr takes the rest.
            out.push_back(list.substr(start, colon - start));
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
    }
    return out;
}
