/*
 * Hashes a byte string with SHA-256 and writes the digest as lower-case hexadecimal. The padding
 * and hex output are shared, and the block compression is passed in as a function pointer, so both
 * compression routes go through the same steps. One route is plain C++; the other uses the
 * processor's SHA instructions and is picked at run time after a CPUID check. The eight state
 * words go through two compression calls, first over the whole blocks in place, then over a padded
 * copy of the rest.
 */
#include "text/sha256.h"

#include <array>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#define LPJ_SHA_INSTRUCTIONS 1
#endif

namespace lpj {
namespace {

constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr uint32_t Rotate(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Compress(std::array<uint32_t, 8>& state, const unsigned char* block) {
  uint32_t w[64];
  // The block is read as big-endian words by shifts, so neither the host's byte order nor the
  // alignment of `block` matters.
  for (int i = 0; i < 16; ++i)
    w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
           uint32_t(block[4 * i + 3]);
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t t1 = h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
    const uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  state[0] += a; state[1] += b; state[2] += c; state[3] += d;
  state[4] += e; state[5] += f; state[6] += g; state[7] += h;
}

#ifdef LPJ_SHA_INSTRUCTIONS
// The same compression with the processor's SHA extensions: four rounds per
// pair of sha256rnds2, the message schedule by sha256msg1/msg2. The state is
// kept as ABEF and CDGH, the order the instructions take.
__attribute__((target("sha,sse4.1"))) void CompressBlocksSha(std::array<uint32_t, 8>& state,
                                                              const unsigned char* data, size_t blocks) {
  // Reverses the bytes within each 32-bit lane, since the message words are big-endian and the
  // loads little-endian.
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
  __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
  const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
  const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
  __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
  __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
  for (size_t b = 0; b < blocks; ++b, data += 64) {
    const __m128i abefBefore = abef, cdghBefore = cdgh;
    __m128i w[4];
    for (int g = 0; g < 16; ++g) {
      // `w` is a ring holding the latest sixteen schedule words; from g = 4 on, each group
      // overwrites the oldest four, which are its own W[t-16].
      __m128i& words = w[g % 4];
      if (g < 4) {
        words = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * g)), byteSwap);
      } else {
        // W[t-16] + s0(W[t-15]), + W[t-7], then + s1(W[t-2]).
        const __m128i& last = w[(g + 3) % 4];
        words = _mm_sha256msg1_epu32(words, w[(g + 1) % 4]);
        // The shift by four bytes picks W[t-7] to W[t-4] across two registers: at g = 4, W[9..11]
        // from w[2] and W[12] from w[3].
        words = _mm_add_epi32(words, _mm_alignr_epi8(last, w[(g + 2) % 4], 4));
        words = _mm_sha256msg2_epu32(words, last);
      }
      const __m128i message =
          _mm_add_epi32(words, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRound.data() + 4 * g)));
      // Two rounds turn the old ABEF into the new CDGH, so only the other half is computed. After
      // this line `cdgh` really holds the new ABEF; the next line, taking the upper two message
      // words, swaps the roles back. The order of the two must stay.
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(message, 0x0E));
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }
  // Back to the order a to h in memory, which the portable route and the hex output expect.
  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

// Each query returns 0 when the processor lacks that leaf. SSSE3 is tested too because the byte
// shuffle and `_mm_alignr_epi8` need it.
bool HasShaInstructions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
  const bool sha = b & (1u << 29);
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  return sha && (c & bit_SSE4_1) && (c & bit_SSSE3);
}
#endif

void CompressBlocksPortable(std::array<uint32_t, 8>& state, const unsigned char* data, size_t blocks) {
  for (size_t b = 0; b < blocks; ++b) Compress(state, data + 64 * b);
}

using TCompressBlocks = void (*)(std::array<uint32_t, 8>&, const unsigned char*, size_t);

TCompressBlocks BestCompressBlocks() {
#ifdef LPJ_SHA_INSTRUCTIONS
  // CompressBlocksSha is compiled for instructions the rest of the build may not assume, so it
  // must be reached only after this check.
  if (HasShaInstructions()) return CompressBlocksSha;
#endif
  return CompressBlocksPortable;
}

void AppendDigestHex(std::string& out, std::string_view bytes, TCompressBlocks compress) {
  std::array<uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const size_t whole = bytes.size() / 64;
  compress(state, reinterpret_cast<const unsigned char*>(bytes.data()), whole);
  // The rest, a 1 bit, zeros and the length in bits: one or two blocks.
  unsigned char tail[128] = {};
  const size_t rest = bytes.size() - whole * 64;
  for (size_t i = 0; i < rest; ++i) tail[i] = static_cast<unsigned char>(bytes[whole * 64 + i]);
  tail[rest] = 0x80;
  // The 0x80 byte and the 8-byte length must fit after the rest: 55 bytes fill one block exactly
  // (55 + 1 + 8 = 64), 56 need a second.
  const size_t tailSize = rest < 56 ? 64 : 128;
  const uint64_t bits = uint64_t(bytes.size()) * 8;
  // Big-endian, last byte first: a 3-byte input has 24 bits, so tail[63] is 0x18 and the seven
  // before it 0.
  for (int k = 0; k < 8; ++k) tail[tailSize - 1 - k] = static_cast<unsigned char>(bits >> (8 * k));
  compress(state, tail, tailSize / 64);
  static const char kHex[] = "0123456789abcdef";
  char hex[64];
  size_t at = 0;
  for (uint32_t word : state)
    for (int k = 28; k >= 0; k -= 4) hex[at++] = kHex[(word >> k) & 0xF];
  out.append(hex, sizeof hex);
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  std::string hex;
  AppendSha256Hex(hex, bytes);
  return hex;
}

void AppendSha256Hex(std::string& out, std::string_view bytes) {
  // Chosen once, at the first call; initialization of a local static is thread-safe.
  static const TCompressBlocks compress = BestCompressBlocks();
  AppendDigestHex(out, bytes, compress);
}

std::string Sha256HexPortable(std::string_view bytes) {
  std::string hex;
  AppendDigestHex(hex, bytes, CompressBlocksPortable);
  return hex;
}

}  // namespace lpj
