// Reads the table that an exception searches for the unwind entry of each function, in every program of the folders
// it is given, and says where that table holds an empty or doubled entry, or where a function's own entry cannot be
// found through it. Such an entry can stand where the entry of a function is looked for, and an exception thrown there
// then finds no handler and ends the program.
//
// usage: unwind_tables FOLDER...
// Ends with 0 when every program's table is sound, and with 1, after a line for each fault, when one is not.

#include <cxxabi.h>
#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// How the table and the entries encode their addresses: the form of the number,
constexpr std::uint8_t absolutePointer = 0x00, uleb128 = 0x01, udata2 = 0x02, udata4 = 0x03, udata8 = 0x04;
constexpr std::uint8_t sleb128 = 0x09, sdata2 = 0x0a, sdata4 = 0x0b, sdata8 = 0x0c;
// what it counts from, and whether it is read through a pointer; or none at all.
constexpr std::uint8_t pcRelative = 0x10, dataRelative = 0x30, indirect = 0x80, omitted = 0xff;

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string hex(std::uint64_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// A program's bytes, read by the addresses that it has when it is loaded.
class Program
{
public:
    explicit Program(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        bytes.resize(fs::file_size(path));
        file.read(bytes.data(), std::streamsize(bytes.size()));
        if (file.gcount() != std::streamsize(bytes.size()))
            throw Fault("cannot be read");
        if (bytes.size() < sizeof(Elf64_Ehdr) || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0)
            throw Fault("is not a program");
        const auto header = at<Elf64_Ehdr>(0);
        if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
            throw Fault("is not a 64-bit little-endian program");
        for (std::size_t index = 0; index < header.e_phnum; ++index)
            segments.push_back(at<Elf64_Phdr>(header.e_phoff + index * header.e_phentsize));
        for (std::size_t index = 0; index < header.e_shnum; ++index) {
            const auto section = at<Elf64_Shdr>(header.e_shoff + index * header.e_shentsize);
            if (section.sh_type == SHT_SYMTAB || section.sh_type == SHT_DYNSYM)
                readSymbols(section, at<Elf64_Shdr>(header.e_shoff + section.sh_link * header.e_shentsize));
        }
    }

    const Elf64_Phdr* segment(std::uint32_t type) const
    {
        const auto found = std::ranges::find(segments, type, &Elf64_Phdr::p_type);
        return found == segments.end() ? nullptr : &*found;
    }

    // The offset in the file of the byte loaded at an address.
    std::size_t offsetOf(std::uint64_t address) const
    {
        for (const Elf64_Phdr& loaded : segments)
            if (loaded.p_type == PT_LOAD && loaded.p_vaddr <= address && address < loaded.p_vaddr + loaded.p_filesz)
                return loaded.p_offset + (address - loaded.p_vaddr);
        throw Fault("names address " + hex(address) + ", which the program does not hold");
    }

    template <typename T>
    T at(std::size_t offset) const
    {
        if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
            throw Fault("is cut short");
        T value;
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
        return value;
    }

    // The addresses of the functions that its symbols name.
    std::vector<std::uint64_t> functions() const
    {
        std::vector<std::uint64_t> addresses;
        for (const auto& [address, symbol] : symbols)
            if (symbol.size > 0)
                addresses.push_back(address);
        return addresses;
    }

    // The function that an address lies in, as its source names it.
    std::string functionAt(std::uint64_t address) const
    {
        auto found = symbols.upper_bound(address);
        if (found == symbols.begin())
            return hex(address);
        --found;
        const auto& [start, symbol] = *found;
        if (address >= start + std::max<std::uint64_t>(symbol.size, 1))
            return hex(address);
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> readable(
            abi::__cxa_demangle(symbol.name.c_str(), nullptr, nullptr, &status), &std::free);
        std::string name = status == 0 ? readable.get() : symbol.name;
        return hex(address) + " (" + name + (address == start ? "" : " + " + hex(address - start)) + ")";
    }

private:
    struct Symbol {
        std::string name;
        std::uint64_t size;
    };

    void readSymbols(const Elf64_Shdr& table, const Elf64_Shdr& names)
    {
        if (names.sh_offset > bytes.size() || bytes.size() - names.sh_offset < names.sh_size)
            throw Fault("is cut short");
        for (std::size_t offset = table.sh_offset; offset + sizeof(Elf64_Sym) <= table.sh_offset + table.sh_size;
             offset += sizeof(Elf64_Sym)) {
            const auto symbol = at<Elf64_Sym>(offset);
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0 || symbol.st_name >= names.sh_size)
                continue;
            const char* name = reinterpret_cast<const char*>(bytes.data() + names.sh_offset + symbol.st_name);
            auto& kept = symbols[symbol.st_value];
            if (kept.name.empty() || symbol.st_size > kept.size)
                kept = {std::string(name, strnlen(name, names.sh_size - symbol.st_name)), symbol.st_size};
        }
    }

    std::vector<char> bytes;
    std::vector<Elf64_Phdr> segments;
    std::map<std::uint64_t, Symbol> symbols;
};

// Reads the values that the unwind data holds at increasing addresses.
class Reader
{
public:
    Reader(const Program& program, std::uint64_t address)
        : program(program)
        , address(address)
    {
    }

    std::uint64_t here() const { return address; }
    void skip(std::uint64_t count) { address += count; }

    template <typename T>
    T take()
    {
        const T value = program.at<T>(program.offsetOf(address));
        address += sizeof(T);
        return value;
    }

    std::uint64_t unsignedLeb()
    {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = take<std::uint8_t>();
            if (shift < 64)
                value |= std::uint64_t(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
    }

    std::int64_t signedLeb()
    {
        std::uint64_t value = 0;
        int shift = 0;
        std::uint8_t byte = 0;
        do {
            byte = take<std::uint8_t>();
            if (shift < 64)
                value |= std::uint64_t(byte & 0x7f) << shift;
            shift += 7;
        } while (byte & 0x80);
        if (shift < 64 && (byte & 0x40))
            value |= ~std::uint64_t(0) << shift;
        return std::int64_t(value);
    }

    // A value in one of the encodings that the unwind data names, taken from the given base where it says so.
    std::uint64_t encoded(std::uint8_t encoding, std::uint64_t dataBase = 0)
    {
        const std::uint64_t start = address;
        std::uint64_t value = 0;
        switch (encoding & 0x0f) {
        case absolutePointer:
        case udata8:
        case sdata8:
            value = take<std::uint64_t>();
            break;
        case uleb128:
            value = unsignedLeb();
            break;
        case udata2:
            value = take<std::uint16_t>();
            break;
        case udata4:
            value = take<std::uint32_t>();
            break;
        case sleb128:
            value = std::uint64_t(signedLeb());
            break;
        case sdata2:
            value = std::uint64_t(std::int64_t(take<std::int16_t>()));
            break;
        case sdata4:
            value = std::uint64_t(std::int64_t(take<std::int32_t>()));
            break;
        default:
            throw Fault("uses an unknown encoding " + hex(encoding));
        }
        switch (encoding & 0x70) {
        case 0:
            break;
        case pcRelative:
            value += start;
            break;
        case dataRelative:
            value += dataBase;
            break;
        default:
            throw Fault("uses an unknown encoding " + hex(encoding));
        }
        if (encoding & indirect)
            throw Fault("uses an indirect encoding where an address is due");
        return value;
    }

private:
    const Program& program;
    std::uint64_t address;
};

struct Entry {
    std::uint64_t start = 0;
    std::uint64_t length = 0;
};

// The function that an unwind entry (FDE) at an address covers, read by the encoding of its common entry (CIE).
Entry entryAt(const Program& program, std::uint64_t address)
{
    Reader fde(program, address);
    if (fde.take<std::uint32_t>() == 0xffffffff)
        fde.skip(8);
    const std::uint64_t cieField = fde.here();
    const auto cieDistance = fde.take<std::uint32_t>();
    if (cieDistance == 0)
        throw Fault("lists a common entry at " + hex(address) + " as a function's");

    Reader cie(program, cieField - cieDistance);
    if (cie.take<std::uint32_t>() == 0xffffffff)
        cie.skip(8);
    cie.skip(4);
    const auto version = cie.take<std::uint8_t>();
    std::string augmentation;
    for (char letter; (letter = char(cie.take<std::uint8_t>())) != '\0';)
        augmentation += letter;
    cie.unsignedLeb();
    cie.signedLeb();
    if (version == 1)
        cie.skip(1);
    else
        cie.unsignedLeb();
    std::uint8_t encoding = absolutePointer;
    if (augmentation.starts_with('z')) {
        cie.unsignedLeb();
        for (const char letter : augmentation.substr(1)) {
            if (letter == 'R')
                encoding = cie.take<std::uint8_t>();
            else if (letter == 'L')
                cie.skip(1);
            else if (letter == 'P')
                // The personality routine's address is read through a pointer, which is of no concern here.
                cie.encoded(cie.take<std::uint8_t>() & ~indirect);
            else if (letter != 'S' && letter != 'B')
                throw Fault("has a common entry with an unknown augmentation \"" + augmentation + '"');
        }
    }
    Entry entry;
    entry.start = fde.encoded(encoding);
    entry.length = fde.encoded(encoding & 0x0f);
    return entry;
}

// The entry that the unwinder finds for an address: the last that starts at or before it, which must also cover it.
const Entry* entryFor(const std::vector<Entry>& table, std::uint64_t address)
{
    const auto after = std::ranges::upper_bound(table, address, {}, &Entry::start);
    if (after == table.begin())
        return nullptr;
    const Entry& found = *std::prev(after);
    return address < found.start + found.length ? &found : nullptr;
}

// The faults of a program's search table, each on a line of its own.
std::vector<std::string> faultsOf(const Program& program)
{
    const Elf64_Phdr* header = program.segment(PT_GNU_EH_FRAME);
    if (!header)
        return {"has no search table of its unwind entries"};
    const std::uint64_t base = header->p_vaddr;
    Reader reader(program, base);
    const auto version = reader.take<std::uint8_t>();
    const auto frameEncoding = reader.take<std::uint8_t>();
    const auto countEncoding = reader.take<std::uint8_t>();
    const auto entryEncoding = reader.take<std::uint8_t>();
    if (version != 1)
        return {"has a search table of version " + std::to_string(version)};
    if (frameEncoding != omitted)
        reader.encoded(frameEncoding, base);
    if (countEncoding == omitted || entryEncoding != (dataRelative | sdata4))
        return {"has no search table of its unwind entries, only their list"};
    const std::uint64_t count = reader.encoded(countEncoding, base);
    if (count == 0)
        return {"has an empty search table of its unwind entries"};

    std::vector<std::string> faults;
    // Each as the table says where it starts, and as its unwind entry says how far it goes.
    std::vector<Entry> table;
    for (std::uint64_t index = 0; index < count; ++index) {
        const std::uint64_t start = reader.encoded(entryEncoding, base);
        const Entry entry = entryAt(program, reader.encoded(entryEncoding, base));
        const auto function = [&] { return program.functionAt(start); };
        if (entry.start != start)
            faults.push_back("lists " + function() + " for the unwind entry of " + program.functionAt(entry.start));
        if (entry.length == 0)
            faults.push_back("has an empty unwind entry at " + function());
        if (!table.empty()) {
            const Entry& last = table.back();
            if (start == last.start)
                faults.push_back("has a doubled unwind entry at " + function());
            else if (start < last.start)
                faults.push_back("lists " + function() + " out of order, after " + program.functionAt(last.start));
            else if (start < last.start + last.length)
                faults.push_back("has the unwind entry of " + function() + " within that of "
                                 + program.functionAt(last.start));
        }
        table.push_back({start, entry.length});
    }
    for (const std::uint64_t function : program.functions())
        if (!entryFor(table, function))
            faults.push_back("finds no unwind entry for " + program.functionAt(function));
    return faults;
}

bool isProgram(const fs::directory_entry& entry)
{
    if (!entry.is_regular_file())
        return false;
    const auto executable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if ((entry.status().permissions() & executable) == fs::perms::none)
        return false;
    char magic[SELFMAG] = {};
    std::ifstream(entry.path(), std::ios::binary).read(magic, SELFMAG);
    return std::memcmp(magic, ELFMAG, SELFMAG) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: unwind_tables FOLDER...\n";
        return 2;
    }
    int programs = 0;
    int faulty = 0;
    for (int argument = 1; argument < argc; ++argument) {
        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(argv[argument]))
            if (isProgram(entry))
                paths.push_back(entry.path());
        std::ranges::sort(paths);
        for (const fs::path& path : paths) {
            ++programs;
            std::vector<std::string> faults;
            try {
                faults = faultsOf(Program(path));
            } catch (const Fault& fault) {
                faults = {fault.what()};
            }
            faulty += !faults.empty();
            for (const std::string& fault : faults)
                std::cout << path.string() << ": " << fault << '\n';
        }
    }
    if (programs == 0) {
        std::cout << "No program was found to check.\n";
        return 1;
    }
    std::cout << "Of " << programs << " programs, " << programs - faulty << " have a sound search table.\n";
    return faulty ? 1 : 0;
}
