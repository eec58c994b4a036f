/* The painted benchmark screen: pictures like the ones dress-up games really ship, which
 * compress and store far worse than flat vector art. A 1920x1080 background of gradients,
 * soft light and per-pixel grain, and 30 sprites of 400x600: a dress of textured fabric
 * (weave, shading, noise) with soft edges and a soft shadow, each its own colours and tilt.
 * Seeded, so every build paints the same pixels.
 *
 *   paint OUTDIR    writes OUTDIR/Background.png and OUTDIR/Sprite01.png ... Sprite30.png
 */
#include <libdeflate.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* This must not be zero, since the shifts and xors in next would then return zero for good; from a
   nonzero value they never reach it. Lattice, background and sprites all draw from this one
   sequence, so an extra or missing draw changes everything painted after it. */
static uint64_t state = 0x243F6A8885A308D3ull;

static uint32_t next(void) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return (uint32_t)(state >> 16);
}

/* Keeps 24 bits, which a float holds exactly, so the result is at least 0 and stays below 1. */
static float unit(void) { return (float)(next() & 0xFFFFFF) / 16777216.0f; }

/* Smooth value noise on a lattice of `cell` pixels, from a fixed table. */
#define LATTICE 256
static float lattice[LATTICE][LATTICE];

/* The slope is zero at 0 and 1, so neighbouring lattice cells join without a visible crease; 0.25
   gives 0.15625. */
static float smooth(float t) { return t * t * (3 - 2 * t); }

static float noise(float x, float y, float cell) {
    x /= cell, y /= cell;
    /* floorf, not a bare cast, because sprites pass negative coordinates: -0.5 has to fall in cell
       -1 with a fraction of 0.5. */
    int ix = (int)floorf(x), iy = (int)floorf(y);
    float fx = smooth(x - (float)ix), fy = smooth(y - (float)iy);
    /* The mask wraps the indices, which works only while LATTICE is a power of two: cell -1
       becomes 255, and the corner after 255 is 0. The pattern repeats every 256 cells. */
    int x0 = ix & (LATTICE - 1), y0 = iy & (LATTICE - 1), x1 = (x0 + 1) & (LATTICE - 1), y1 = (y0 + 1) & (LATTICE - 1);
    float a = lattice[y0][x0] + (lattice[y0][x1] - lattice[y0][x0]) * fx;
    float b = lattice[y1][x0] + (lattice[y1][x1] - lattice[y1][x0]) * fx;
    return a + (b - a) * fy;
}

static float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
/* Adding 0.5 rounds to the nearest level instead of down, so 0.5 gives 128, and the clamp keeps 1
   at 255. */
static uint8_t byte(float v) { return (uint8_t)(clamp01(v) * 255.0f + 0.5f); }

static uint32_t crc(const uint8_t* p, size_t n, uint32_t c) { return libdeflate_crc32(c, p, n); }

/* Most significant byte first, as PNG stores its integers: 1920 becomes 0, 0, 7, 128. */
static void put32(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)(v >> 24), p[1] = (uint8_t)(v >> 16), p[2] = (uint8_t)(v >> 8), p[3] = (uint8_t)v;
}

static void chunk(FILE* f, const char* type, const uint8_t* data, size_t n) {
    uint8_t head[8];
    /* The length counts the data alone, while the checksum further down covers the type and the
       data but not the length. */
    put32(head, (uint32_t)n);
    memcpy(head + 4, type, 4);
    fwrite(head, 1, 8, f);
    if (n) fwrite(data, 1, n, f);
    uint32_t c = crc(head + 4, 4, 0);
    if (n) c = crc(data, n, c); /* a null buffer asks libdeflate for its initial value */
    uint8_t tail[4];
    put32(tail, c);
    fwrite(tail, 1, 4, f);
}

static uint8_t paeth(int a, int b, int c) {
    /* Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. With 100,
       110 and 105 the estimate is 105, so c wins. Ties go to a, then b, and a PNG decoder relies
       on that same order. */
    int p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    return (uint8_t)(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

/* Rows filtered with Paeth, compressed at zlib's usual level. */
static int writePng(const char* path, const uint8_t* px, int w, int h, int channels) {
    /* Each row gets one extra byte in front for its filter type, so the background takes 5761
       bytes a row. */
    size_t stride = (size_t)w * channels, raw = (stride + 1) * h;
    uint8_t* filtered = malloc(raw);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = px + stride * y;
        const uint8_t* up = y ? row - stride : NULL;
        uint8_t* o = filtered + (stride + 1) * y;
        o[0] = 4;
        for (size_t i = 0; i < stride; ++i) {
            /* Neighbours are the same channel one pixel back, hence the step of `channels`; those
               outside the picture count as 0. */
            int a = i >= (size_t)channels ? row[i - channels] : 0, b = up ? up[i] : 0;
            int c = up && i >= (size_t)channels ? up[i - channels] : 0;
            /* The difference wraps modulo 256, so 3 against a prediction of 250 is stored as 9,
               and the decoder's addition wraps back to 3. */
            o[1 + i] = (uint8_t)(row[i] - paeth(a, b, c));
        }
    }
    struct libdeflate_compressor* z = libdeflate_alloc_compressor(6);
    /* With a buffer of this size the compressor has room even for data that does not shrink; it
       returns 0 only when the output does not fit. */
    size_t bound = libdeflate_zlib_compress_bound(z, raw);
    uint8_t* out = malloc(bound);
    size_t n = libdeflate_zlib_compress(z, filtered, raw, out, bound);
    libdeflate_free_compressor(z);
    FILE* f = fopen(path, "wb");
    if (!f || !n) {
        fprintf(stderr, "paint: cannot write %s\n", path);
        return 1;
    }
    static const uint8_t sig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    fwrite(sig, 1, 8, f);
    uint8_t ihdr[13];
    put32(ihdr, (uint32_t)w);
    put32(ihdr + 4, (uint32_t)h);
    /* Eight bits a channel, then colour type 6 for RGBA or 2 for RGB. The zeros select deflate,
       the standard filter set and no interlacing. */
    ihdr[8] = 8, ihdr[9] = channels == 4 ? 6 : 2, ihdr[10] = ihdr[11] = ihdr[12] = 0;
    chunk(f, "IHDR", ihdr, 13);
    chunk(f, "IDAT", out, n);
    chunk(f, "IEND", NULL, 0);
    /* The last buffered bytes may reach the file only in fclose, so a failure there has to count
       as a failed write. */
    int bad = fclose(f) != 0;
    free(out);
    free(filtered);
    if (bad) fprintf(stderr, "paint: cannot write %s\n", path);
    return bad;
}

static int background(const char* dir) {
    const int W = 1920, H = 1080;
    uint8_t* px = malloc((size_t)W * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float fy = (float)y / H, fx = (float)x / W;
            /* A warm room: wall gradient, a soft window light, a floor, cloudy plaster. */
            float r = 0.78f - 0.25f * fy, g = 0.62f - 0.2f * fy, b = 0.66f - 0.12f * fy;
            /* A glow centred 72% across and 30% down that falls off faster vertically than
               horizontally. */
            float lx = fx - 0.72f, ly = fy - 0.3f, light = expf(-(lx * lx * 6 + ly * ly * 9));
            r += 0.22f * light, g += 0.2f * light, b += 0.12f * light;
            /* The floor starts at row 843 and replaces the wall colour, window light included;
               cloud and grain still go on top. */
            if (fy > 0.78f) {
                /* Scaling y by 8 squashes the noise to cells 40 pixels wide and 5 tall, which
                   reads as streaks along the boards. */
                float wood = noise((float)x, (float)y * 8, 40) * 0.25f + 0.5f * sinf((float)x * 0.015f + noise((float)x, (float)y, 90) * 6);
                r = 0.42f + 0.08f * wood, g = 0.28f + 0.06f * wood, b = 0.2f + 0.04f * wood;
            }
            /* The three weights add up to 1, so cloud stays within 0 to 1 and subtracting 0.5
               lightens about as much as it darkens. */
            float cloud = noise((float)x, (float)y, 160) * 0.5f + noise((float)x, (float)y, 48) * 0.3f + noise((float)x, (float)y, 12) * 0.2f;
            float grain = (unit() - 0.5f) * 0.09f;
            r += (cloud - 0.5f) * 0.16f + grain, g += (cloud - 0.5f) * 0.14f + grain, b += (cloud - 0.5f) * 0.12f + grain;
            uint8_t* o = px + ((size_t)y * W + x) * 3;
            o[0] = byte(r), o[1] = byte(g), o[2] = byte(b);
        }
    char path[4096];
    snprintf(path, sizeof path, "%s/Background.png", dir);
    int bad = writePng(path, px, W, H, 3);
    free(px);
    return bad;
}

/* Half the dress's width at height v (0 at the shoulders, 1 at the hem), in pixels. */
static float dressHalfWidth(float v, float flare) {
    if (v < 0.22f) return 52 - 10 * v / 0.22f;
    if (v < 0.32f) return 42;
    float t = (v - 0.32f) / 0.68f;
    return 42 + t * t * 0 + t * (70 + flare);
}

static int sprite(const char* dir, int n) {
    const int W = 400, H = 600;
    /* Zeroed, because pixels that neither dress nor shadow touches are skipped below and must come
       out fully transparent. */
    uint8_t* px = calloc((size_t)W * H * 4, 1);
    float hue = unit(), tilt = (unit() - 0.5f) * 0.2f, flare = unit() * 60, hem = 520 + unit() * 40;
    /* Three sines about a third of a turn apart give each channel a value between 0.15 and 0.95. */
    float base[3] = {0.55f + 0.4f * sinf(6.283f * hue), 0.55f + 0.4f * sinf(6.283f * (hue + 0.33f)),
                     0.55f + 0.4f * sinf(6.283f * (hue + 0.66f))};
    float weave = 3 + unit() * 5, stripe = unit() < 0.5f ? 0 : 0.15f;
    float cs = cosf(tilt), sn = sinf(tilt);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* o = px + ((size_t)y * W + x) * 4;
            /* The soft shadow under it. */
            float sx = (x - 200) / 160.0f, sy = (y - 572) / 22.0f, sd = sx * sx + sy * sy;
            float shadowA = sd < 1 ? 0.28f * (1 - sd) * (1 - sd) : 0;
            /* The dress, turned about its middle, with an edge that fades over a few pixels. */
            float u = cs * (x - 200) + sn * (y - 300), v = -sn * (x - 200) + cs * (y - 300) + 300;
            float top = 90, vv = (v - top) / (hem - top);
            float a = 0;
            float r = 0, g = 0, b = 0;
            /* The 5% margin is over 21 pixels, enough for the hem's wave of up to 8 pixels to show
               uncut. */
            if (vv > -0.05f && vv < 1.05f) {
                float half = dressHalfWidth(clamp01(vv), flare) + 3 * sinf(v * 0.09f + n);
                /* Roughly the distance to the nearest border, negative outside; the next line
                   turns 2 pixels inside into an alpha of 0.4. */
                float edge = fminf(half - fabsf(u), fminf(v - top, hem - v + 8 * sinf(u * 0.05f + n)));
                a = clamp01(edge / 5.0f);
                if (a > 0) {
                    float w = 0.5f + 0.25f * sinf(u * weave * 0.25f) * sinf(v * weave * 0.25f);
                    float fold = 0.5f + 0.5f * sinf(u * 0.06f + noise(u + 400, v, 30) * 4);
                    float shade = 0.7f + 0.3f * (1 - fabsf(u) / (half + 1)) - 0.15f * vv + 0.15f * fold;
                    /* Only pixels inside the dress draw a random number, so a change of outline
                       also alters the sprites painted later. */
                    float grain = (unit() - 0.5f) * 0.12f, blot = noise(u + 999 * n, v, 20) - 0.5f;
                    float st = stripe > 0 && ((int)(v / 18) & 1) ? stripe : 0;
                    r = base[0] * shade * (0.85f + 0.3f * w) + grain + 0.1f * blot - st;
                    g = base[1] * shade * (0.85f + 0.3f * w) + grain + 0.1f * blot;
                    b = base[2] * shade * (0.85f + 0.3f * w) + grain + 0.1f * blot + st;
                    if (vv < 0.3f && vv > 0.24f) r += 0.25f, g += 0.22f, b += 0.1f; /* a sash */
                }
            }
            /* The dress over its shadow (straight alpha). */
            float outA = a + shadowA * (1 - a);
            if (outA <= 0) continue;
            o[0] = byte(r * a / outA), o[1] = byte(g * a / outA), o[2] = byte(b * a / outA), o[3] = byte(outA);
        }
    char path[4096];
    snprintf(path, sizeof path, "%s/Sprite%02d.png", dir, n);
    int bad = writePng(path, px, W, H, 4);
    free(px);
    return bad;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: paint OUTDIR\n");
        return 2;
    }
    /* Has to come before any painting, since noise reads this table. */
    for (int j = 0; j < LATTICE; ++j)
        for (int i = 0; i < LATTICE; ++i) lattice[j][i] = unit();
    int bad = background(argv[1]);
    /* A failed picture does not stop the rest; any failure makes the exit status 1. */
    for (int n = 1; n <= 30; ++n) bad |= sprite(argv[1], n);
    return bad;
}
