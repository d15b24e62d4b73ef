// Fixed-size integers in the dictionary's byte order: the file's Words and
// Longs are little- or big-endian as its header says (qdx/format.h). The
// writer and the reader both code them here.
#pragma once

#include <cstdint>

namespace lpj::qdx {

inline void EncodeWord(uint8_t* at, uint16_t value, bool little) {
  at[little ? 0 : 1] = static_cast<uint8_t>(value);
  at[little ? 1 : 0] = static_cast<uint8_t>(value >> 8);
}

inline void EncodeLong(uint8_t* at, uint32_t value, bool little) {
  for (int i = 0; i < 4; ++i) at[little ? i : 3 - i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint16_t DecodeWord(const uint8_t* at, bool little) {
  return static_cast<uint16_t>(little ? at[0] | at[1] << 8 : at[0] << 8 | at[1]);
}

inline uint32_t DecodeLong(const uint8_t* at, bool little) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | at[little ? 3 - i : i];
  return value;
}

}  // namespace lpj::qdx
