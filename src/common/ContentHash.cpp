#include "common/ContentHash.h"

#include <bit>
#include <cstring>

namespace kelvane {
namespace {

constexpr uint64_t kMultiplier1 = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMultiplier2 = 0xC2B2AE3D27D4EB4Full;

// Up to eight bytes as a little-endian number, whatever the machine's own order.
uint64_t Word(const char* bytes, size_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t word = 0;
        std::memcpy(&word, bytes, count);
        return word;
    } else {
        uint64_t word = 0;
        for (size_t i = 0; i < count; ++i) {
            word |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
        }
        return word;
    }
}

uint64_t Mix(uint64_t hash, uint64_t word)
{
    hash ^= word * kMultiplier1;
    return std::rotl(hash, 27) * kMultiplier2;
}

} // namespace

uint64_t ContentHash(std::string_view bytes)
{
    // Four lanes side by side, so that a large file is not one long chain of multiplications.
    uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    size_t at = 0;
    for (; bytes.size() - at >= 32; at += 32) {
        for (size_t lane = 0; lane < 4; ++lane) {
            lanes[lane] = Mix(lanes[lane], Word(bytes.data() + at + 8 * lane, 8));
        }
    }
    uint64_t hash = bytes.size();
    for (const uint64_t lane : lanes) {
        hash = Mix(hash, lane);
    }
    for (; at < bytes.size(); at += 8) {
        const size_t count = bytes.size() - at < 8 ? bytes.size() - at : 8;
        hash = Mix(hash, Word(bytes.data() + at, count));
    }
    // The last bits stirred into all of the others.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return hash;
}

} // namespace kelvane
