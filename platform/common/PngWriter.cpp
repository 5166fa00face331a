#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr size_t kMaxRawBytes = size_t{1} << 30;  // keeps the IDAT chunk far below PNG's 2^31 limit

const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// --- filters -------------------------------------------------------------------

uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Each row gets the filter whose output has the smallest sum of magnitudes
// (the usual heuristic): it turns flat areas and gradients into runs of small
// numbers that the matcher below finds.
std::vector<uint8_t> filterRows(int width, int height, const uint8_t* rgba) {
    const size_t stride = static_cast<size_t>(width) * kBytesPerPixel;
    std::vector<uint8_t> out;
    out.reserve((stride + 1) * height);
    std::vector<uint8_t> trial[5];
    for (auto& t : trial) t.resize(stride);
    const std::vector<uint8_t> zeros(stride, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + stride * y;
        const uint8_t* up = y > 0 ? row - stride : zeros.data();
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
            const int c = i >= kBytesPerPixel ? up[i - kBytesPerPixel] : 0;
            const int b = up[i], x = row[i];
            trial[0][i] = static_cast<uint8_t>(x);
            trial[1][i] = static_cast<uint8_t>(x - a);
            trial[2][i] = static_cast<uint8_t>(x - b);
            trial[3][i] = static_cast<uint8_t>(x - ((a + b) >> 1));
            trial[4][i] = static_cast<uint8_t>(x - paeth(a, b, c));
        }
        int best = 0;
        uint64_t bestCost = UINT64_MAX;
        for (int f = 0; f < 5; ++f) {
            uint64_t cost = 0;
            for (uint8_t v : trial[f]) cost += v < 128 ? v : 256 - v;
            if (cost < bestCost) { bestCost = cost; best = f; }
        }
        out.push_back(static_cast<uint8_t>(best));
        out.insert(out.end(), trial[best].begin(), trial[best].end());
    }
    return out;
}

// --- deflate (one block, fixed Huffman codes) -------------------------------------

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}
    // Extra bits and block headers go least significant bit first.
    void bits(uint32_t value, int count) {
        m_acc |= static_cast<uint64_t>(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.push_back(static_cast<uint8_t>(m_acc));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // Huffman codes go most significant bit first, so they are reversed.
    void code(uint32_t value, int length) {
        uint32_t r = 0;
        for (int i = 0; i < length; ++i) r |= ((value >> i) & 1u) << (length - 1 - i);
        bits(r, length);
    }
    void finish() {
        if (m_count > 0) m_out.push_back(static_cast<uint8_t>(m_acc));
        m_acc = 0;
        m_count = 0;
    }

private:
    std::vector<uint8_t>& m_out;
    uint64_t m_acc = 0;
    int m_count = 0;
};

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void writeSymbol(BitWriter& w, int symbol) {
    if (symbol < 144) w.code(0x30 + symbol, 8);
    else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.code(symbol - 256, 7);
    else w.code(0xC0 + symbol - 280, 8);
}

void writeMatch(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLengthBase[li] > length) --li;  // 258 takes its own code, 285
    writeSymbol(w, 257 + li);
    w.bits(static_cast<uint32_t>(length - kLengthBase[li]), kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance) --di;
    w.code(static_cast<uint32_t>(di), 5);
    w.bits(static_cast<uint32_t>(distance - kDistBase[di]), kDistExtra[di]);
}

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 48;      // enough for screenshots; deeper search buys little
constexpr int kGoodEnough = 64;

uint32_t hash3(const uint8_t* p) {
    return ((uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]) * 2654435761u) >> (32 - kHashBits);
}

void deflateFixed(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    BitWriter w(out);
    w.bits(1, 1);  // final block
    w.bits(1, 2);  // fixed Huffman codes
    const int n = static_cast<int>(in.size());
    std::vector<int> head(size_t{1} << kHashBits, -1);
    std::vector<int> prev(kWindow, -1);
    auto insert = [&](int pos) {
        if (pos + kMinMatch > n) return;
        const uint32_t h = hash3(&in[pos]);
        prev[pos & (kWindow - 1)] = head[h];
        head[h] = pos;
    };
    int pos = 0;
    while (pos < n) {
        int bestLen = 0, bestDist = 0;
        if (pos + kMinMatch <= n) {
            const int maxLen = std::min(kMaxMatch, n - pos);
            int candidate = head[hash3(&in[pos])];
            for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
                const int dist = pos - candidate;
                if (dist > kWindow) break;  // older entries are out of reach (and the slot may be reused)
                int len = 0;
                while (len < maxLen && in[candidate + len] == in[pos + len]) ++len;
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = dist;
                    if (len >= kGoodEnough) break;
                }
                const int next = prev[candidate & (kWindow - 1)];
                if (next >= candidate) break;  // slot overwritten by a newer position
                candidate = next;
            }
        }
        if (bestLen >= kMinMatch) {
            writeMatch(w, bestLen, bestDist);
            for (int i = 0; i < bestLen; ++i) insert(pos + i);
            pos += bestLen;
        } else {
            writeSymbol(w, in[pos]);
            insert(pos);
            ++pos;
        }
    }
    writeSymbol(w, 256);
    w.finish();
}

// --- PNG container -------------------------------------------------------------------

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(&out[start], out.size() - start));
}

}  // namespace

uint32_t crc32(const uint8_t* data, size_t size, uint32_t running) {
    const auto& t = crcTable();
    uint32_t c = running ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const uint8_t* data, size_t size, uint32_t running) {
    constexpr uint32_t kMod = 65521;
    uint32_t a = running & 0xFFFF, b = running >> 16;
    while (size > 0) {
        const size_t n = std::min<size_t>(size, 5552);  // largest run whose sums cannot overflow
        for (size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= kMod;
        b %= kMod;
        data += n;
        size -= n;
    }
    return b << 16 | a;
}

std::vector<uint8_t> encodePng(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    const size_t raw = (static_cast<size_t>(width) * kBytesPerPixel + 1) * static_cast<size_t>(height);
    if (static_cast<size_t>(width) > kMaxRawBytes / kBytesPerPixel || raw > kMaxRawBytes) return {};

    const std::vector<uint8_t> filtered = filterRows(width, height, rgba);
    std::vector<uint8_t> z = {0x78, 0x01};
    deflateFixed(filtered, z);
    put32(z, adler32(filtered.data(), filtered.size()));

    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    const std::vector<uint8_t> png = encodePng(width, height, rgba);
    if (png.empty()) {
        error = "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const int savedErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        error = "cannot write " + path + ": " + std::strerror(wrote ? errno : savedErrno);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
