#pragma once
// Recognising Windows metafile pictures (enhanced metafiles and placeable or plain metafiles)
// and reading their picture size from the header.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ravelo {

enum class MetafileKind { Enhanced, Placeable, Plain };

struct MetafileHeader {
    MetafileKind kind = MetafileKind::Enhanced;
    // The picture's size in 0.01 mm (enhanced: the frame; placeable: the bounding box in its
    // units per inch); 0 when the header does not tell (plain metafiles).
    std::int32_t widthHiMetric = 0;
    std::int32_t heightHiMetric = 0;
};

// Nothing when the bytes are not a metafile this program knows.
std::optional<MetafileHeader> readMetafileHeader(std::string_view bytes);

}  // namespace ravelo
