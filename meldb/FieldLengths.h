#pragma once

// The longest texts the catalog's editors accept, in characters. Whatever
// reaches the catalog from elsewhere (an import) is cut to the same length,
// so that every value can be shown and edited again.

#include <cstddef>

namespace field_length
{
inline constexpr std::size_t kArtistName = 100;
inline constexpr std::size_t kCDTitle = 100;
inline constexpr std::size_t kCDComment = 255;
inline constexpr std::size_t kTrackTitle = 100;
inline constexpr std::size_t kTrackComment = 255;
inline constexpr std::size_t kCategoryName = 50;
} // namespace field_length
