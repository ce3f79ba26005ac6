// Feeds bytes to the project file reader: either as a whole file, or as damage (a cut and byte
// overwrites) applied to a valid sample file, so that the reader's deep items are reached too.
// The reader may only answer with ProjectFileError; whatever it accepts must write and read again,
// and, read with one project and applied to a fresh one, it must give the same file again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/projectfile/project_file.h"
#include "tests/core/projectfile/sample_project.h"

using namespace ravelo;

namespace {

std::string damagedSample(const std::uint8_t* data, std::size_t size) {
    static const std::string sample = encodeProjectFile(sampleProject());
    std::string bytes = sample;
    if (size >= 3) {
        const std::size_t cut = (static_cast<std::size_t>(data[1]) << 8 | data[2]) * 4;
        if (cut < bytes.size()) bytes.resize(bytes.size() - cut);
    }
    for (std::size_t i = 3; i + 3 <= size; i += 3) {
        const std::size_t at =
            (static_cast<std::size_t>(data[i]) << 8 | data[i + 1]) * 3 % (bytes.size() + 1);
        if (at < bytes.size()) bytes[at] = static_cast<char>(data[i + 2]);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes;
    if (size > 0 && (data[0] & 1))
        bytes = damagedSample(data, size);
    else if (size > 0)
        bytes.assign(reinterpret_cast<const char*>(data) + 1, size - 1);

    Project p;
    try {
        decodeProjectFile(bytes, p);
    } catch (const ProjectFileError&) {
        return 0;
    }
    // Accepted: it must write again, and what it writes must read again.
    const std::string again = encodeProjectFile(p);
    Project q;
    decodeProjectFile(again, q);
    if (encodeProjectFile(q) != again) __builtin_trap();
    // Read with one project and applied over another (as opening does), it gives what decoding
    // the file gives.
    Project applied;
    applyProjectFile(readProjectFile(bytes, q), applied);
    if (encodeProjectFile(applied) != again) __builtin_trap();
    return 0;
}
