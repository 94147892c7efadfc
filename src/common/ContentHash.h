#pragma once

#include <cstdint>
#include <string_view>

namespace kelvane {

// A 64-bit digest of bytes that tells different contents apart (not made to withstand someone who wants
// two contents to collide). It is stored in files, so it is the same on every system and in every
// version: never change it.
uint64_t ContentHash(std::string_view bytes);

} // namespace kelvane
