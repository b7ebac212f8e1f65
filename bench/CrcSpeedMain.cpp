// crc_speed <pack> ...: times the CRC-32 of zlib, ISA-L and libdeflate over the data blocks that
// libarchive hands over for each pack (read as ArchiveReader reads it, 1 MiB at a time), and over the
// same bytes in one call; best of seven runs each. Before timing, each must give 0xCBF43926 for
// "123456789", 0 for nothing, and the same CRC whole as in pieces; over the pack's bytes all three must
// agree. Any disagreement ends the run with status 1.
#include <archive.h>
#include <archive_entry.h>
#include <isa-l/crc.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One CRC-32 implementation under test, with the name printed in its results and failures.
struct Crc
{
    const char* name;
    // Takes the running CRC and returns it extended over the bytes. Every caller starts from 0.
    uint32_t (*update)(uint32_t crc, const unsigned char* bytes, size_t size);
};

// Captureless lambdas that convert to the one function-pointer type, so each library's own
// signature fits. zlib's unsigned long result is narrowed to 32 bits.
const Crc crcs[] = {
    {"zlib crc32_z",
     [](uint32_t crc, const unsigned char* bytes, size_t size) { return uint32_t(crc32_z(crc, bytes, size)); }},
    {"ISA-L crc32_gzip_refl",
     [](uint32_t crc, const unsigned char* bytes, size_t size) { return crc32_gzip_refl(crc, bytes, size); }},
    {"libdeflate_crc32",
     [](uint32_t crc, const unsigned char* bytes, size_t size) { return libdeflate_crc32(crc, bytes, size); }},
};

// Every check in this program ends here on failure, so any disagreement gives exit status 1.
[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "crc_speed: %s\n", why.c_str());
    std::exit(1);
}

void checkValues(const Crc& crc)
{
    const auto text = reinterpret_cast<const unsigned char*>("123456789");
    if (const uint32_t got = crc.update(0, text, 9); got != 0xCBF43926) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", got);
        fail(std::string(crc.name) + " gives " + hex + " for \"123456789\"");
    }
    if (crc.update(0, text, 0) != 0)
        fail(std::string(crc.name) + " gives other than 0 for nothing");
    // The split is 4 bytes, then an empty piece, then 5 bytes. A zero-length call in mid-stream
    // must also leave the running value unchanged.
    const uint32_t pieces = crc.update(crc.update(crc.update(0, text, 4), text + 4, 0), text + 4, 5);
    if (pieces != 0xCBF43926)
        fail(std::string(crc.name) + " gives another CRC in pieces than whole");
}

// The data blocks of every file in the pack, in order, as libarchive hands them over.
struct Blocks
{
    std::vector<unsigned char> bytes;
    std::vector<size_t> sizes;
};

Blocks readBlocks(const char* path)
{
    Blocks blocks;
    archive* in = archive_read_new();
    archive_read_support_format_rar(in);
    archive_read_support_format_rar5(in);
    archive_read_support_format_zip(in);
    // The 1 MiB read size matches how ArchiveReader reads, so the block sizes timed are the ones
    // it sees.
    if (archive_read_open_filename(in, path, 1024 * 1024) != ARCHIVE_OK)
        fail(std::string(path) + ": " + archive_error_string(in));
    archive_entry* header = nullptr;
    int read = ARCHIVE_OK;
    while ((read = archive_read_next_header(in, &header)) == ARCHIVE_OK) {
        // Folders, links and other non-regular entries contribute no bytes.
        if (archive_entry_filetype(header) != AE_IFREG)
            continue;
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        while ((read = archive_read_data_block(in, &block, &size, &offset)) == ARCHIVE_OK) {
            // Empty blocks are neither stored nor counted, so they cannot skew the block-size
            // statistics.
            if (size == 0)
                continue;
            const auto bytes = static_cast<const unsigned char*>(block);
            blocks.bytes.insert(blocks.bytes.end(), bytes, bytes + size);
            blocks.sizes.push_back(size);
        }
        // Any status other than end of data for an entry is a read error, and the run ends.
        if (read != ARCHIVE_EOF)
            fail(std::string(path) + ": " + archive_error_string(in));
    }
    // The header loop must also end at end of archive. Any other status is an error.
    if (read != ARCHIVE_EOF)
        fail(std::string(path) + ": " + archive_error_string(in));
    archive_read_free(in);
    return blocks;
}

// Seconds of the fastest of seven runs of `run`, which must give the same CRC each time.
template <typename Run> double bestOfSeven(Run run, uint32_t* result)
{
    // Replaced by the first run's time, then lowered by any faster run.
    double best = 0;
    for (int i = 0; i < 7; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const uint32_t crc = run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // Each later run must reproduce the first run's CRC. result ends holding it.
        if (i > 0 && crc != *result)
            fail("a CRC changed between runs");
        *result = crc;
        if (i == 0 || took.count() < best)
            best = took.count();
    }
    return best;
}

void timePack(const char* path)
{
    const Blocks blocks = readBlocks(path);
    if (blocks.sizes.empty())
        fail(std::string(path) + ": no data");
    // Counts blocks per size. The map keeps sizes ascending, so begin() is the smallest and
    // rbegin() the largest.
    std::map<size_t, size_t> bySize;
    for (const size_t size : blocks.sizes)
        ++bySize[size];
    // On a tie in count, max_element keeps the first, which is the smallest of the tied sizes.
    const auto common = std::max_element(bySize.begin(), bySize.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const size_t total = blocks.bytes.size();
    std::printf("%s: %.1f MB in %zu blocks of %zu to %zu bytes, most %zu bytes (%zu of them)\n", path, total / 1e6,
                blocks.sizes.size(), bySize.begin()->first, bySize.rbegin()->first, common->first, common->second);
    std::printf("  %-24s %16s %16s\n", "CRC-32", "blocks GB/s", "one call GB/s");
    // The first implementation's whole-pack CRC, which the ones after it must match.
    uint32_t agreed = 0;
    for (const Crc& crc : crcs) {
        uint32_t inBlocks = 0;
        uint32_t whole = 0;
        // Feeds the blocks one after another from the contiguous copy, as libarchive handed them
        // over, carrying the CRC between calls.
        const double blockSeconds = bestOfSeven(
            [&] {
                uint32_t value = 0;
                const unsigned char* at = blocks.bytes.data();
                for (const size_t size : blocks.sizes) {
                    value = crc.update(value, at, size);
                    at += size;
                }
                return value;
            },
            &inBlocks);
        const double wholeSeconds = bestOfSeven([&] { return crc.update(0, blocks.bytes.data(), total); }, &whole);
        if (inBlocks != whole)
            fail(std::string(crc.name) + " gives another CRC in blocks than whole over " + path);
        // The check is skipped for the first entry of crcs, which only sets agreed.
        if (&crc != crcs && whole != agreed)
            fail(std::string(crc.name) + " disagrees with " + crcs[0].name + " over " + path);
        agreed = whole;
        // Rate is bytes over seconds over 1e9. For example, 2e9 bytes in 0.5 s prints 4.00.
        std::printf("  %-24s %16.2f %16.2f\n", crc.name, total / blockSeconds / 1e9, total / wholeSeconds / 1e9);
    }
}

} // namespace

// Exit 2 for no pack given, 1 for any check failing, 0 when every pack is timed.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: crc_speed <pack> ...\n", stderr);
        return 2;
    }
    // The fixed values are checked once, before any pack is read or timed.
    for (const Crc& crc : crcs)
        checkValues(crc);
    for (int i = 1; i < argc; ++i)
        timePack(argv[i]);
    return 0;
}
