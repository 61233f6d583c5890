/*
 * Resamples a picture by handling the two axes separately. `spans` works out, per output pixel,
 * where its source pixels begin and what each weighs; `ScaleDown` applies one such table to every
 * source row, then the other to the float rows that result. Nothing is rounded to bytes between
 * the passes. `ScaleToFit` takes its target from `FitWithin` and skips the work when the size
 * would not change.
 */
#include "engine/render/PictureScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Which source pixels one output pixel covers along an axis, and how much of each.
struct Span {
    // `weights[k]` belongs to source pixel `first + k`.
    int first = 0;
    std::vector<float> weights; // sum to 1
};

// Both lengths must be positive. Going from 5 to 2, scale is 2.5: output 0 covers 0 to 2.5 and
// gets weights 0.4, 0.4, 0.2 from pixel 0; output 1 covers 2.5 to 5 and gets 0.2, 0.4, 0.4 from
// pixel 2. Pixel 2 is shared by both.
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    double scale = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        double start = i * scale, end = (i + 1) * scale;
        int first = std::min(int(std::floor(start)), from - 1);
        // Rounding can put `end` a hair above `from`; without the cap the last span would read
        // past the row.
        int last = std::min(int(std::ceil(end)) - 1, from - 1);
        Span& s = out[size_t(i)];
        s.first = first;
        for (int p = first; p <= last; ++p) {
            double covered = std::min(end, double(p + 1)) - std::max(start, double(p));
            s.weights.push_back(float(std::max(covered, 0.0) / scale));
        }
    }
    return out;
}

} // namespace

// 4000 by 3000 at 512 gives 512 by 384. A non-positive argument gives 0 by 0.
PictureSize FitWithin(int width, int height, int maxSide) {
    if (width <= 0 || height <= 0 || maxSide <= 0) return {};
    int longer = std::max(width, height);
    if (longer <= maxSide) return {width, height};
    // The product is taken in double, so large sides cannot overflow an int. 1000 by 1 at 100
    // would round the short side to 0, hence the floor of 1.
    auto side = [&](int s) { return std::max(1, int(std::lround(double(s) * maxSide / longer))); };
    return {width >= height ? maxSide : side(width), height >= width ? maxSide : side(height)};
}

PixelBuffer ScaleDown(const PixelBuffer& picture, int width, int height) {
    if (picture.empty() || width <= 0 || height <= 0) return {};
    if (width == picture.width && height == picture.height) return picture;
    const int sw = picture.width, sh = picture.height;
    const auto* src = reinterpret_cast<const uint8_t*>(picture.pixels.data());
    // One table per axis is enough: all rows share the weights across, all columns those down.
    std::vector<Span> across = spans(sw, width), down = spans(sh, height);

    // Across first: every source row becomes `width` premultiplied pixels.
    std::vector<float> rows(size_t(width) * size_t(sh) * 4);
    std::vector<float> line(size_t(sw) * 4);
    for (int y = 0; y < sh; ++y) {
        const uint8_t* in = src + size_t(y) * size_t(sw) * 4;
        for (int x = 0; x < sw; ++x) {
            // Only the colours are scaled by alpha; alpha itself stays in 0 to 255, which is why
            // the last step divides it by 255 again. An opaque red 255 averaged equally with a
            // transparent pixel gives colour 127.5 and alpha 127.5, and dividing back by 0.5
            // restores red 255.
            float a = in[x * 4 + 3] / 255.0f;
            line[size_t(x) * 4 + 0] = in[x * 4 + 0] * a;
            line[size_t(x) * 4 + 1] = in[x * 4 + 1] * a;
            line[size_t(x) * 4 + 2] = in[x * 4 + 2] * a;
            line[size_t(x) * 4 + 3] = in[x * 4 + 3];
        }
        float* out = rows.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const Span& s = across[size_t(x)];
            float sum[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const float* p = line.data() + (size_t(s.first) + k) * 4;
                for (int c = 0; c < 4; ++c)
                    sum[c] += p[c] * s.weights[k];
            }
            std::memcpy(out + size_t(x) * 4, sum, sizeof sum);
        }
    }

    // Then down, and back to straight alpha.
    PixelBuffer result(width, height);
    auto* dst = reinterpret_cast<uint8_t*>(result.pixels.data());
    std::vector<float> sum(size_t(width) * 4);
    // Dividing back in floats can land slightly outside the byte range, so the value is clamped
    // before it is narrowed.
    auto byte = [](float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < height; ++y) {
        // The accumulator is shared by all output rows and must start each one at zero.
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& s = down[size_t(y)];
        for (size_t k = 0; k < s.weights.size(); ++k) {
            const float* row = rows.data() + (size_t(s.first) + k) * size_t(width) * 4;
            float w = s.weights[k];
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += row[i] * w;
        }
        uint8_t* out = dst + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const float* p = sum.data() + size_t(x) * 4;
            float alpha = p[3];
            // Colour divided back by coverage; a fully transparent pixel keeps none.
            float unpremultiply = alpha > 0 ? 1.0f / (alpha / 255.0f) : 0.0f;
            for (int c = 0; c < 3; ++c)
                out[x * 4 + c] = byte(p[c] * unpremultiply);
            out[x * 4 + 3] = byte(alpha);
        }
    }
    return result;
}

// For a picture with pixels, a `maxSide` of zero or less becomes a 0 by 0 target, which
// `ScaleDown` answers with an empty picture.
PixelBuffer ScaleToFit(const PixelBuffer& picture, int maxSide) {
    PictureSize size = FitWithin(picture.width, picture.height, maxSide);
    if (size.width == picture.width && size.height == picture.height) return picture;
    return ScaleDown(picture, size.width, size.height);
}

} // namespace engine
