#include "game/art/SoundArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace {

constexpr int kRate = 44100;
constexpr float kDt = 1.0f / kRate;
constexpr float kPi = std::numbers::pi_v<float>;
// Every clip peaks at -3 dBFS: as loud as each other, with headroom when several overlap.
constexpr float kPeak = 0.7079f;
// Long enough that neither end of a clip clicks, short enough to keep a card's snap.
constexpr float kEdgeFade = 0.003f;

using Buffer = std::vector<float>;

size_t At(float seconds) {
    return size_t(std::max(0.0f, seconds) * kRate + 0.5f);
}

// The clips need millions of sines; a table keeps making all of them within a few milliseconds.
class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            v_[size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / kSize));
    }
    // A phase of 2^32 is one cycle, so it wraps by itself.
    float operator()(uint32_t phase) const {
        uint32_t i = phase >> kFractionBits;
        float f = float(phase & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
        return v_[i] + (v_[i + 1] - v_[i]) * f;
    }
    float operator()(double cycles) const {
        return (*this)(uint32_t(int64_t((cycles - std::floor(cycles)) * 0x1p32)));
    }

private:
    static constexpr int kSize = 4096;
    static constexpr int kFractionBits = 20; // 32 bits of phase less the 12 of the index
    std::array<float, kSize + 1> v_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// A fixed-seed generator, so every start makes the same bytes.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1u) {}
    float operator()() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return float(int32_t(s_)) * (1.0f / 2147483648.0f);
    }
    float Uniform(float lo, float hi) { return lo + (hi - lo) * 0.5f * ((*this)() + 1.0f); }

private:
    uint32_t s_;
};

// A zero-delay-feedback state-variable filter: it stays stable while its centre sweeps.
class Svf {
public:
    void Tune(float hz, float q) {
        float g = std::tan(kPi * std::min(hz, 0.45f * kRate) / kRate);
        k_ = 1.0f / q;
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    void Run(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        low = v2;
        band = k_ * v1; // unity gain at the centre
        high = x - k_ * v1 - v2;
    }
    float low = 0, band = 0, high = 0;

private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// A raised-cosine rise has no corner at its foot, so an onset never clicks.
float Rise(float t, float attack) {
    if (t <= 0) return 0;
    if (t >= attack) return 1;
    return 0.5f - 0.5f * std::cos(kPi * t / attack);
}

float Strike(float t, float attack, float decay) {
    return Rise(t, attack) * std::exp(-std::max(0.0f, t - attack) / decay);
}

float Hump(float t, float attack, float hold, float release) {
    if (t < attack) return Rise(t, attack);
    return 1.0f - Rise(t - attack - hold, release);
}

// Which part of the noise a layer keeps; a sweep glides its centre exponentially over the layer,
// which is what makes a swish or a slide.
struct Colour {
    enum Pass { Low, Band, High } pass;
    float fromHz, toHz, q;
};
Colour Lowpass(float hz) {
    return {Colour::Low, hz, hz, 0.7f};
}
Colour Highpass(float hz) {
    return {Colour::High, hz, hz, 0.7f};
}
Colour Bandpass(float hz, float q) {
    return {Colour::Band, hz, hz, q};
}
Colour Sweep(float fromHz, float toHz, float q) {
    return {Colour::Band, fromHz, toHz, q};
}

// Filtered noise from `start` for `length` seconds, shaped by `envelope` of the time since `start`.
template <class Envelope>
void AddNoise(Buffer& b, Noise& noise, Colour colour, float start, float length, float amp,
              Envelope envelope) {
    Svf filter;
    filter.Tune(colour.fromHz, colour.q);
    const bool sweeps = colour.fromHz != colour.toHz;
    const float sweep = colour.toHz / colour.fromHz;
    size_t i0 = At(start);
    size_t n = std::min(At(length), b.size() - std::min(b.size(), i0));
    for (size_t j = 0; j < n; ++j) {
        float t = float(j) * kDt;
        if (sweeps) filter.Tune(colour.fromHz * std::pow(sweep, t / length), colour.q);
        filter.Run(noise());
        float y = colour.pass == Colour::Low    ? filter.low
                  : colour.pass == Colour::Band ? filter.band
                                                : filter.high;
        b[i0 + j] += amp * envelope(t) * y;
    }
}

struct Partial {
    float ratio, gain, decay; // decay as a fraction of the note's
};

// A tone that rises over `attack` and falls exponentially (to 1/e in `decay`), optionally
// released early, bent in pitch, given vibrato or struck like a bell.
struct Note {
    Note(float start_, float hz_, float amp_, float attack_, float decay_)
        : start(start_), hz(hz_), amp(amp_), attack(attack_), decay(decay_) {}
    Note& Held(float seconds, float fade) { return hold = seconds, release = fade, *this; }
    Note& Bend(float ratio, float seconds) { return bendTo = ratio, bendTime = seconds, *this; }
    Note& Vibrato(float depth) { return vibrato = depth, *this; }
    // A struck bell is bright at first: frequency modulation whose index dies away.
    Note& Struck(float ratio, float index, float seconds) {
        return fmRatio = ratio, fmIndex = index, fmDecay = seconds, *this;
    }

    float start, hz, amp, attack, decay;
    float hold = 0, release = 0;
    float bendTo = 1, bendTime = 0.1f;
    float vibrato = 0;
    float fmRatio = 0, fmIndex = 0, fmDecay = 0.05f;
};

void AddNote(Buffer& b, const Note& note, std::initializer_list<Partial> partials) {
    const SineTable& sine = Sine();
    constexpr size_t kMax = 8;
    std::array<Partial, kMax> p{};
    std::array<float, kMax> level{}, fall{};
    size_t count = std::min(kMax, partials.size());
    std::copy_n(partials.begin(), count, p.begin());
    float longest = 0;
    for (size_t k = 0; k < count; ++k) {
        float decay = note.decay * p[k].decay;
        longest = std::max(longest, decay);
        level[k] = p[k].gain;
        fall[k] = std::exp(-kDt / decay);
    }
    float length = note.attack + 7.0f * longest; // e^-7: below anything audible
    if (note.hold > 0) length = std::min(length, note.hold + note.release);
    size_t i0 = At(note.start);
    size_t n = std::min(At(length), b.size() - std::min(b.size(), i0));
    const float bendStep = std::pow(note.bendTo, kDt / note.bendTime);
    const float fmFall = std::exp(-kDt / note.fmDecay);
    constexpr float kStep = 0x1p32f / kRate; // phase step per hertz
    const bool steady = note.bendTo == 1 && note.vibrato == 0;
    std::array<uint32_t, kMax> phase{}, step{};
    uint32_t modPhase = 0, modStep = 0;
    float hz = note.hz, fm = note.fmIndex / (2 * kPi) * 0x1p32f;
    for (size_t j = 0; j < n; ++j) {
        float t = float(j) * kDt;
        if (j == 0 || !steady) {
            float f = hz;
            if (note.vibrato > 0) f *= 1.0f + note.vibrato * Rise(t - 0.1f, 0.2f) * sine(5.5 * t);
            for (size_t k = 0; k < count; ++k)
                step[k] = uint32_t(p[k].ratio * f * kStep);
            modStep = uint32_t(note.fmRatio * f * kStep);
        }
        uint32_t mod = 0;
        if (note.fmIndex > 0) {
            mod = uint32_t(int32_t(fm * sine(modPhase)));
            modPhase += modStep;
            fm *= fmFall;
        }
        float y = 0;
        for (size_t k = 0; k < count; ++k) {
            y += level[k] * sine(phase[k] + mod);
            phase[k] += step[k];
        }
        float env = note.amp * Rise(t, note.attack);
        if (note.hold > 0) env *= 1.0f - Rise(t - note.hold, note.release);
        b[i0 + j] += env * y;
        if (t >= note.attack)
            for (size_t k = 0; k < count; ++k)
                level[k] *= fall[k];
        if (t < note.bendTime) hz *= bendStep;
    }
}

engine::AudioClipPtr Finish(const char* name, Buffer b) {
    size_t edge = std::min(b.size() / 2, At(kEdgeFade));
    for (size_t i = 0; i < edge; ++i) {
        float g = Rise(float(i) * kDt, kEdgeFade);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
    float peak = 0;
    for (float x : b)
        peak = std::max(peak, std::fabs(x));
    float scale = peak > 0 ? kPeak * 32767.0f / peak : 0.0f;
    std::vector<int16_t> samples(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        samples[i] = int16_t(std::clamp(std::lround(b[i] * scale), -32767L, 32767L));
    return std::make_shared<engine::AudioClip>(name, std::move(samples), kRate);
}

// A card leaving the dealer's hand: a soft swish of paper rising in pitch as it flies.
Buffer CardDeal() {
    Buffer b(At(0.15f));
    Noise noise(0x0de41u);
    AddNoise(b, noise, Sweep(1200, 5000, 1.3f), 0.004f, 0.14f, 1.0f,
             [](float t) { return Strike(t, 0.015f, 0.035f); });
    AddNoise(b, noise, Bandpass(7000, 1.0f), 0.004f, 0.1f, 0.15f,
             [](float t) { return Strike(t, 0.01f, 0.02f); });
    return b;
}

// Cards knocked square against each other: two light taps.
Buffer CardGroup() {
    Buffer b(At(0.19f));
    Noise noise(0x6a0u);
    const struct {
        float start, hz, body, amp;
    } taps[] = {{0.006f, 1700, 220, 1.0f}, {0.075f, 2100, 260, 0.75f}};
    for (const auto& tap : taps) {
        AddNoise(b, noise, Bandpass(tap.hz, 1.8f), tap.start, 0.08f, tap.amp,
                 [](float t) { return Strike(t, 0.0015f, 0.012f); });
        AddNote(b, Note(tap.start, tap.body, 0.5f * tap.amp, 0.002f, 0.02f), {{1, 1, 1}, {2.3f, 0.3f, 0.5f}});
    }
    return b;
}

// A card drawn off the pile: paper sliding over paper, with a faint grain of friction.
Buffer CardPull() {
    Buffer b(At(0.3f));
    Noise noise(0x9011u);
    auto slide = [](float t) { return Hump(t, 0.06f, 0.08f, 0.14f) * (0.8f + 0.2f * Sine()(31.0 * t)); };
    AddNoise(b, noise, Sweep(700, 2400, 1.5f), 0.0f, 0.3f, 1.0f, slide);
    AddNoise(b, noise, Bandpass(5000, 0.8f), 0.0f, 0.3f, 0.12f, slide);
    return b;
}

// A card laid on the cloth: a dull thump under a short paper snap.
Buffer CardPut() {
    Buffer b(At(0.2f));
    Noise noise(0x9017u);
    AddNote(b, Note(0.004f, 140, 1.0f, 0.003f, 0.05f).Bend(0.5f, 0.05f), {{1, 1, 1}, {2, 0.25f, 0.6f}});
    AddNoise(b, noise, Bandpass(2800, 1.2f), 0.005f, 0.06f, 0.55f,
             [](float t) { return Strike(t, 0.001f, 0.009f); });
    AddNoise(b, noise, Lowpass(1200), 0.005f, 0.19f, 0.25f, [](float t) { return Strike(t, 0.002f, 0.03f); });
    return b;
}

// The deck riffled back together: quick clicks that speed up, then the deck squared with a tap.
Buffer CardShuffleCut() {
    Buffer b(At(0.56f));
    Noise noise(0x5c0ffu);
    auto riffle = [](float t) { return Hump(t, 0.05f, 0.3f, 0.1f); };
    for (float t = 0.015f; t < 0.44f;) {
        Colour colour = Bandpass(noise.Uniform(2000, 4500), 2.2f);
        AddNoise(b, noise, colour, t, 0.02f, noise.Uniform(0.55f, 1.0f) * riffle(t),
                 [](float u) { return Strike(u, 0.0007f, 0.0035f); });
        float progress = t / 0.44f;
        t += (0.024f + (0.008f - 0.024f) * progress) * noise.Uniform(0.8f, 1.2f);
    }
    AddNoise(b, noise, Lowpass(1800), 0.0f, 0.45f, 0.12f, riffle);
    AddNote(b, Note(0.47f, 170, 0.3f, 0.002f, 0.03f).Bend(0.6f, 0.04f), {{1, 1, 1}, {2.1f, 0.2f, 0.5f}});
    AddNoise(b, noise, Bandpass(2000, 1.2f), 0.47f, 0.08f, 0.25f,
             [](float t) { return Strike(t, 0.001f, 0.01f); });
    return b;
}

// A win: C major climbing to the octave, which rings over the chord with a little vibrato.
Buffer GameWin() {
    Buffer b(At(1.16f));
    const std::initializer_list<Partial> bright = {
        {1, 1, 1}, {2, 0.4f, 0.7f}, {3, 0.22f, 0.5f}, {4, 0.1f, 0.35f}, {5, 0.05f, 0.25f}};
    const float chord[] = {523.25f, 659.25f, 783.99f};
    for (int i = 0; i < 3; ++i)
        AddNote(b, Note(0.01f + 0.11f * i, chord[i], 0.8f, 0.006f, 0.3f).Held(0.3f, 0.08f), bright);
    AddNote(b, Note(0.34f, 1046.5f, 1.0f, 0.006f, 0.6f).Held(0.7f, 0.1f).Vibrato(0.004f), bright);
    for (float hz : chord)
        AddNote(b, Note(0.34f, hz, 0.3f, 0.01f, 0.5f).Held(0.7f, 0.1f), bright);
    return b;
}

// A loss: a soft C minor phrase falling to the tonic, which sags a little as it fades.
Buffer GameLoose() {
    Buffer b(At(1.2f));
    const std::initializer_list<Partial> soft = {
        {1, 1, 1}, {2, 0.18f, 0.6f}, {3, 0.12f, 0.5f}, {5, 0.04f, 0.3f}};
    const float steps[] = {392.0f, 349.23f, 311.13f};
    for (int i = 0; i < 3; ++i)
        AddNote(b, Note(0.01f + 0.19f * i, steps[i], 0.9f, 0.02f, 0.5f).Held(0.22f, 0.06f), soft);
    AddNote(b, Note(0.58f, 261.63f, 1.0f, 0.02f, 0.6f).Held(0.45f, 0.15f).Bend(0.97f, 0.5f).Vibrato(0.006f),
            soft);
    return b;
}

// Coins: struck metal has partials that are not harmonics of each other, which is what makes it clink.
Buffer CoinCollect() {
    Buffer b(At(0.45f));
    Noise noise(0xc017u);
    const struct {
        float start, hz, amp;
    } clinks[] = {{0.005f, 2350, 1.0f}, {0.07f, 2900, 0.8f}, {0.15f, 2600, 0.9f}, {0.2f, 3150, 0.5f}};
    for (const auto& c : clinks) {
        AddNote(b, Note(c.start, c.hz, c.amp, 0.0008f, 0.09f).Held(0.2f, 0.05f),
                {{1, 1, 1},
                 {1.51f, 0.6f, 0.7f},
                 {2.27f, 0.45f, 0.5f},
                 {3.03f, 0.3f, 0.35f},
                 {4.17f, 0.2f, 0.25f}});
        AddNoise(b, noise, Highpass(6000), c.start, 0.02f, 0.3f * c.amp,
                 [](float t) { return Strike(t, 0.0005f, 0.003f); });
    }
    return b;
}

// A clean bell: the brightness of the strike dies away first and leaves the pure tone.
Buffer Ding() {
    Buffer b(At(0.6f));
    AddNote(b, Note(0.004f, 1318.5f, 1.0f, 0.002f, 0.22f).Held(0.5f, 0.09f).Struck(3.5f, 0.9f, 0.035f),
            {{1, 1, 1}, {2.76f, 0.15f, 0.4f}});
    return b;
}

// The chest filling: a quick pentatonic run of small bells rising over a high shimmer.
Buffer MagicChestFull() {
    Buffer b(At(0.8f));
    Noise noise(0xc4e57u);
    const float steps[] = {1046.5f, 1174.7f, 1318.5f, 1568.0f, 1760.0f, 2093.0f, 2637.0f, 3136.0f};
    const int last = int(std::size(steps)) - 1;
    for (int i = 0; i <= last; ++i) {
        bool top = i == last;
        Note note(0.01f + 0.05f * i, steps[i], 0.6f + 0.4f * float(i) / last, 0.002f, top ? 0.3f : 0.12f);
        AddNote(b, note.Held(top ? 0.33f : 0.35f, top ? 0.1f : 0.08f).Struck(2, 0.5f, 0.03f),
                {{1, 1, 1}, {2.76f, 0.2f, 0.4f}, {5.4f, 0.08f, 0.25f}});
    }
    AddNoise(b, noise, Highpass(7000), 0.0f, 0.8f, 0.06f, [](float t) { return Hump(t, 0.2f, 0.2f, 0.35f); });
    return b;
}

// The upcard turned over: a crisp, bright flick, shorter than a deal.
Buffer CardFlick() {
    Buffer b(At(0.075f));
    Noise noise(0xf11cu);
    AddNoise(b, noise, Bandpass(5000, 0.6f), 0.004f, 0.07f, 1.0f,
             [](float t) { return Strike(t, 0.0012f, 0.01f); });
    AddNoise(b, noise, Bandpass(6500, 2.5f), 0.004f, 0.05f, 0.8f,
             [](float t) { return Strike(t, 0.001f, 0.006f); });
    AddNote(b, Note(0.004f, 2600, 0.3f, 0.001f, 0.008f), {{1, 1, 1}});
    return b;
}

// A declaration: two warm chime notes rising a fourth, like a call for attention.
Buffer GameDeclare() {
    Buffer b(At(0.85f));
    const std::initializer_list<Partial> chime = {
        {1, 1, 1}, {2, 0.35f, 0.6f}, {3, 0.1f, 0.4f}, {4.2f, 0.05f, 0.2f}};
    AddNote(b, Note(0.01f, 783.99f, 0.85f, 0.004f, 0.3f).Held(0.5f, 0.1f).Struck(1, 0.6f, 0.06f), chime);
    AddNote(b, Note(0.2f, 1046.5f, 1.0f, 0.004f, 0.35f).Held(0.5f, 0.12f).Struck(1, 0.6f, 0.06f), chime);
    return b;
}

// Clay chips stacked: short dull clacks with little ring, irregularly spaced.
Buffer ChipCollect() {
    Buffer b(At(0.3f));
    Noise noise(0xc41bu);
    const struct {
        float start, amp;
    } clacks[] = {{0.005f, 1.0f}, {0.045f, 0.7f}, {0.1f, 0.9f}, {0.135f, 0.6f}, {0.2f, 0.75f}};
    for (const auto& c : clacks) {
        AddNoise(b, noise, Bandpass(noise.Uniform(2400, 3600), 3.5f), c.start, 0.05f, c.amp,
                 [](float t) { return Strike(t, 0.0006f, 0.006f); });
        AddNote(b, Note(c.start, noise.Uniform(1500, 1900), 0.7f * c.amp, 0.0008f, 0.014f),
                {{1, 1, 1}, {2.62f, 0.5f, 0.6f}});
        AddNote(b, Note(c.start, 600, 0.3f * c.amp, 0.001f, 0.01f), {{1, 1, 1}});
    }
    return b;
}

// Glitter: many tiny high pings at scattered moments, swelling and fading together.
Buffer DiamondSparkle() {
    Buffer b(At(0.6f));
    Noise noise(0xd1a3u);
    auto swell = [](float t) { return Hump(t, 0.1f, 0.12f, 0.25f); };
    for (int i = 0; i < 40; ++i) {
        float t = noise.Uniform(0.01f, 0.45f);
        float hz = noise.Uniform(3500, 9000);
        float amp = noise.Uniform(0.3f, 1.0f) * swell(t);
        AddNote(b, Note(t, hz, amp, 0.0015f, noise.Uniform(0.015f, 0.04f)), {{1, 1, 1}});
    }
    AddNoise(b, noise, Highpass(8000), 0.0f, 0.6f, 0.05f, swell);
    return b;
}

struct Recipe {
    const char* name;
    Buffer (*make)();
};

// In the order of Enums::Sound.
constexpr Recipe kRecipes[] = {
    {"CardDeal", CardDeal},
    {"CardGroup", CardGroup},
    {"CardPull", CardPull},
    {"CardPut", CardPut},
    {"CardShuffleCut", CardShuffleCut},
    {"GameWin", GameWin},
    {"GameLoose", GameLoose},
    {"CoinCollect", CoinCollect},
    {"Ding", Ding},
    {"MagicChestFull", MagicChestFull},
    {"CardFlick", CardFlick},
    {"GameDeclare", GameDeclare},
    {"ChipCollect", ChipCollect},
    {"DiamondSparkle", DiamondSparkle},
};
static_assert(std::size(kRecipes) == Enums::kSoundCount);

const Recipe* Find(Enums::Sound sound) {
    int i = int(sound);
    return i >= 0 && i < Enums::kSoundCount ? &kRecipes[i] : nullptr;
}

} // namespace

std::vector<engine::AudioClipPtr> SoundArt::MakeAll() {
    std::vector<engine::AudioClipPtr> clips;
    clips.reserve(Enums::kSoundCount);
    for (int i = 0; i < Enums::kSoundCount; ++i)
        clips.push_back(Make(Enums::Sound(i)));
    return clips;
}

engine::AudioClipPtr SoundArt::Make(Enums::Sound sound) {
    const Recipe* recipe = Find(sound);
    return recipe ? Finish(recipe->name, recipe->make()) : nullptr;
}

const char* SoundArt::Name(Enums::Sound sound) {
    const Recipe* recipe = Find(sound);
    return recipe ? recipe->name : "Unknown";
}
