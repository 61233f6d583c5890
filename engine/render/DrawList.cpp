/*
 * Records a frame's drawing calls and replays them onto the target renderer, redrawing as little
 * as it can. BeginFrame turns the current list into the previous one, the drawing calls append to
 * the new list, and Replay then compares the two. When the target keeps its picture and the
 * differences can be located, the whole list is replayed once per changed area; otherwise one full
 * frame is drawn. Commands of the previous list are only compared and measured, and their texture
 * pointers are never followed.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

// The texture pointer is left out on purpose: id and version identify the picture, so a texture
// whose version has changed makes the command differ although the pointer is the same.
bool DrawList::Command::operator==(const Command& o) const {
    auto sameQuad = [](const Quad& a, const Quad& b) {
        return std::equal(std::begin(a.corners), std::end(a.corners), std::begin(b.corners));
    };
    return kind == o.kind && textureId == o.textureId && textureVersion == o.textureVersion &&
           source == o.source && sameQuad(quad, o.quad) && color == o.color;
}

// The upright box around the four corners, so a rotated quad is covered whole. Clip commands have
// an empty quad and no useful bounds.
Rect DrawList::Command::bounds() const {
    float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
    for (const Vec2& c : quad.corners)
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList::BeginFrame(Color clear) {
    // Swapping before clearing keeps the last list for comparison and reuses the older list's
    // storage.
    std::swap(current_, previous_);
    current_.clear();
    clear_ = clear;
}

void DrawList::Draw(Texture& texture, Rect source, const Quad& quad, Color tint) {
    current_.push_back({Command::Kind::Draw, &texture, texture.id(), texture.version(), source, quad, tint});
}

void DrawList::Fill(const Quad& quad, Color color) {
    current_.push_back({Command::Kind::Fill, nullptr, 0, 0, {}, quad, color});
}

void DrawList::PushClip(Rect canvasRect) {
    // The clip rectangle travels in the source field.
    current_.push_back({Command::Kind::PushClip, nullptr, 0, 0, canvasRect, {}, {}});
}

void DrawList::PopClip() {
    current_.push_back({Command::Kind::PopClip});
}

bool DrawList::SameAsLast() const {
    return current_ == previous_;
}

namespace {
// Each area costs a replay of the whole list, hence the limit.
constexpr size_t kMaxAreas = 8;
// Lining up more commands than this costs more than drawing them.
constexpr size_t kMaxLineUp = 256 * 256;

// Touching edges count as overlap: areas spanning x 0 to 10 and 10 to 20 in the same rows merge
// into 0 to 20.
bool overlap(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

Rect unite(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

std::optional<std::vector<Rect>> DrawList::ChangedAreas() const {
    // A pixel can change only where a command covering it is not in both lists in the same
    // order: the lists are lined up on their longest common run of commands, and what is left
    // over in either one is redrawn. A clip left over changes what everything under it
    // covers, so then nothing is known.
    std::vector<Rect> areas;
    bool lost = false;
    auto add = [&](const Command& c) {
        if (c.isClip())
            lost = true;
        else
            areas.push_back(c.bounds());
    };
    size_t n = current_.size(), m = previous_.size(), head = 0, tail = 0;
    while (head < n && head < m && current_[head] == previous_[head])
        ++head;
    // Bounding the tail by what the head left over keeps a command from being matched twice. With
    // one A now and two before, head is 1, tail stays 0, and one old A is left as changed.
    while (tail < n - head && tail < m - head && current_[n - 1 - tail] == previous_[m - 1 - tail])
        ++tail;
    const Command* a = current_.data() + head;
    const Command* b = previous_.data() + head;
    size_t an = n - head - tail, bn = m - head - tail;
    // Too long to line up, as with 300 against 300 commands: everything left counts as changed,
    // which may redraw too much but misses nothing.
    if (an * bn > kMaxLineUp) {
        for (size_t i = 0; i < an; ++i)
            add(a[i]);
        for (size_t j = 0; j < bn; ++j)
            add(b[j]);
    } else {
        // common_[i * (bn + 1) + j]: the longest common run of a[i..] and b[j..].
        size_t w = bn + 1;
        // The extra row and column of zeros stand for an exhausted list. A run is no longer than
        // the shorter list, at most 256 here, so uint16_t is wide enough.
        common_.assign((an + 1) * w, 0);
        for (size_t i = an; i-- > 0;)
            for (size_t j = bn; j-- > 0;)
                common_[i * w + j] = a[i] == b[j]
                                         ? uint16_t(common_[(i + 1) * w + j + 1] + 1)
                                         : std::max(common_[(i + 1) * w + j], common_[i * w + j + 1]);
        size_t i = 0, j = 0;
        // On a mismatch, the side whose removal keeps the longer common run is skipped and marked
        // changed. For B C against C D, dropping B keeps a run of 1 and dropping C keeps 0, so B
        // is added, C matches, and D is added as the remainder.
        while (i < an && j < bn) {
            if (a[i] == b[j])
                ++i, ++j;
            else if (common_[(i + 1) * w + j] >= common_[i * w + j + 1])
                add(a[i++]);
            else
                add(b[j++]);
        }
        for (; i < an; ++i)
            add(a[i]);
        for (; j < bn; ++j)
            add(b[j]);
    }
    if (lost) return std::nullopt;
    // Overlapping areas become one; too many become their union.
    for (bool merged = true; merged;) {
        // The search restarts after every merge, because the grown area may now reach one already
        // passed over. Each merge removes an area, so the loop ends.
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                if (overlap(areas[i], areas[j])) {
                    areas[i] = unite(areas[i], areas[j]);
                    areas.erase(areas.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
    }
    if (areas.size() > kMaxAreas) {
        for (size_t i = 1; i < areas.size(); ++i)
            areas[0] = unite(areas[0], areas[i]);
        areas.resize(1);
    }
    return areas;
}

void DrawList::Replay(bool whole) {
    std::optional<std::vector<Rect>> areas;
    if (!whole && target_.keepsPicture()) areas = ChangedAreas();
    // An empty list still counts as an answer: nothing is replayed and the frame just ends. If the
    // target reports the partial frame spoiled, the full frame below replaces it.
    if (areas) {
        for (const Rect& area : *areas) {
            target_.BeginPartialFrame(clear_, area);
            replayCommands();
        }
        if (!target_.partialFrameSpoiled()) {
            target_.EndFrame();
            return;
        }
    }
    target_.BeginFrame(clear_);
    replayCommands();
    target_.EndFrame();
}

void DrawList::replayCommands() {
    for (const Command& c : current_) {
        switch (c.kind) {
        case Command::Kind::Draw:
            target_.Draw(*c.texture, c.source, c.quad, c.color);
            break;
        case Command::Kind::Fill:
            target_.Fill(c.quad, c.color);
            break;
        case Command::Kind::PushClip:
            target_.PushClip(c.source);
            break;
        case Command::Kind::PopClip:
            target_.PopClip();
            break;
        }
    }
}

} // namespace engine
