/*
 * Implements a one-line text field: LineEdit holds the text with its caret and anchor, and
 * InputField connects it to input, events and drawing. Pointer and key events change the line at
 * the input step; LateUpdate then copies it to the text component, measures the places of caret
 * and selection, and scrolls the text. The marks draw from those measurements. Positions are byte
 * offsets that stay on code point boundaries, and only the public caret positions count code
 * points. Handlers may destroy the field, so code that continues after one checks a Ref to it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Changes.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// C0 and C1 controls, DEL, and the line and paragraph separators: a one-line field keeps none.
bool IsDropped(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The bytes of the first `count` code points of valid text.
size_t PrefixBytes(std::string_view valid, size_t count) {
    // Each outer step passes one lead byte and its continuation bytes. For "aé", three bytes long,
    // a count of 1 gives 1 and a count of 2 gives 3; a count beyond the text gives its full size.
    size_t pos = 0;
    for (; pos < valid.size() && count > 0; --count)
        for (++pos; pos < valid.size() && IsContinuation(valid[pos]);)
            ++pos;
    return pos;
}

// Takes a rectangle in the transform's local space and gives its world corners, so the marks
// follow any rotation or scale of the text.
Quad LocalQuad(const RectTransform& rt, float x0, float y0, float x1, float y1) {
    const Affine& m = rt.localToWorld();
    return {{m.apply({x0, y0, 0}).xy(), m.apply({x0, y1, 0}).xy(), m.apply({x1, y1, 0}).xy(),
             m.apply({x1, y0, 0}).xy()}};
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

} // namespace

std::string CleanTypedText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        size_t at = pos;
        char32_t c = DecodeUtf8(utf8, pos);
        bool malformed = c == 0xFFFD && pos - at == 1; // a real U+FFFD takes three bytes
        // Copies the source bytes of each kept code point, so the result is valid UTF-8, which
        // PrefixBytes and the caret steps rely on.
        if (!malformed && !IsDropped(c)) out.append(utf8.substr(at, pos - at));
    }
    return out;
}

// Counts the bytes that begin a code point, so "aé" counts 2. Correct for valid text only.
size_t CodePointCount(std::string_view utf8) {
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

// ---- LineEdit

size_t LineEdit::before(size_t pos) const {
    // From the end of "aé", at 3, this steps to 2, finds a continuation byte and stops at 1. At
    // the start it stays at 0.
    if (pos == 0) return 0;
    for (--pos; pos > 0 && IsContinuation(text_[pos]);)
        --pos;
    return pos;
}

size_t LineEdit::after(size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    for (++pos; pos < text_.size() && IsContinuation(text_[pos]);)
        ++pos;
    return pos;
}

bool LineEdit::SetText(std::string_view text) {
    std::string clean = CleanTypedText(text);
    // The limit counts code points, so the cut is made at a boundary and never splits a character.
    if (limit > 0) clean.resize(PrefixBytes(clean, limit));
    bool changed = clean != text_;
    text_ = std::move(clean);
    caret_ = anchor_ = text_.size();
    return changed;
}

// Leaves caret and anchor together where the selection began, which is where Type then inserts.
bool LineEdit::eraseSelection() {
    if (!hasSelection()) return false;
    size_t from = selectionStart();
    text_.erase(from, selectionEnd() - from);
    caret_ = anchor_ = from;
    return true;
}

bool LineEdit::Type(std::string_view typed) {
    std::string clean = CleanTypedText(typed);
    if (clean.empty()) return false; // nothing that could be kept: the selection stays
    bool erased = eraseSelection();
    if (limit > 0) {
        // Counted after the selection is gone, so replaced text makes room. With a limit of 5 and
        // "ell" selected in "hello", typing "abcd" leaves 2 characters and room for 3, which gives
        // "habco".
        size_t have = CodePointCount(text_);
        clean.resize(PrefixBytes(clean, have >= limit ? 0 : limit - have));
    }
    text_.insert(caret_, clean);
    caret_ = anchor_ = caret_ + clean.size();
    // Also true when the limit let nothing in but the selection was erased, since the text did
    // change.
    return erased || !clean.empty();
}

bool LineEdit::Backspace() {
    if (eraseSelection()) return true;
    if (caret_ == 0) return false;
    size_t from = before(caret_);
    text_.erase(from, caret_ - from);
    caret_ = anchor_ = from;
    return true;
}

bool LineEdit::Delete() {
    if (eraseSelection()) return true;
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, after(caret_) - caret_);
    // The caret stays put, as the text after it moves up.
    anchor_ = caret_;
    return true;
}

// Cuts text that a lowered limit no longer allows. Caret and anchor beyond the cut move to its
// end, which is itself a boundary.
bool LineEdit::ApplyLimit() {
    if (limit == 0) return false;
    size_t keep = PrefixBytes(text_, limit);
    if (keep == text_.size()) return false;
    text_.resize(keep);
    caret_ = std::min(caret_, keep);
    anchor_ = std::min(anchor_, keep);
    return true;
}

// Without `extend`, a selection collapses to its left edge instead of the caret moving one step;
// Right does the same with the right edge. With `extend`, only the caret moves and the anchor
// holds the other end.
void LineEdit::Left(bool extend) {
    if (!extend && hasSelection()) {
        caret_ = anchor_ = selectionStart();
        return;
    }
    caret_ = before(caret_);
    if (!extend) anchor_ = caret_;
}

void LineEdit::Right(bool extend) {
    if (!extend && hasSelection()) {
        caret_ = anchor_ = selectionEnd();
        return;
    }
    caret_ = after(caret_);
    if (!extend) anchor_ = caret_;
}

void LineEdit::Home(bool extend) {
    caret_ = 0;
    if (!extend) anchor_ = caret_;
}

void LineEdit::End(bool extend) {
    caret_ = text_.size();
    if (!extend) anchor_ = caret_;
}

void LineEdit::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

// Takes any byte offset: one past the end is clamped, and one inside a character moves back to its
// first byte.
void LineEdit::PlaceCaret(size_t byte, bool extend) {
    byte = std::min(byte, text_.size());
    while (byte > 0 && byte < text_.size() && IsContinuation(text_[byte]))
        --byte;
    caret_ = byte;
    if (!extend) anchor_ = caret_;
}

// ---- The marks drawn with the text

// One sits just before the text among its siblings (the selection, behind it), one just
// after it (the composition's underline and the caret, over it).
class InputFieldMarks : public Graphic {
public:
    // A Ref, because the marks may outlive the field when its text lies outside the field's own
    // tree.
    Ref<InputField> field;
    bool over = false;

    void Draw(Renderer& renderer, float alpha) override {
        InputField* f = field.get();
        if (!f || !f->editing_) return;
        Text* text = f->bound_.get();
        if (!text) return;
        // The scale is known only when drawing. When it changes, the places are measured again at
        // once, so these marks match the glyphs in this very frame.
        if (float scale = renderer.pixelsPerUnit(); scale != f->drawScale_) {
            f->drawScale_ = scale;
            f->measure();
            Changes::Mark(); // the next frame scrolls by the places at this scale
        }
        const RectTransform& rt = text->rectTransform();
        const InputField::Layout& l = f->layout_;
        Rect r = rt.rect();
        // The band is measured down from the top of the box, while local y grows upwards.
        float top = r.y + r.height - l.band.top, bottom = top - l.band.height;
        if (!over) {
            // While composing, the composition stands in the selection's place, so no selection is
            // drawn.
            if (f->composition_.empty() && l.selectionEnd > l.selectionStart)
                renderer.Fill(LocalQuad(rt, r.x + l.selectionStart, bottom, r.x + l.selectionEnd, top),
                              Faded(f->selectionColor, alpha));
            return;
        }
        Color ink = Faded(text->color, alpha);
        if (!f->composition_.empty()) {
            // One unit at least, growing with the line: a band 48 high gets an underline of 2.
            float thickness = std::max(1.0f, std::round(l.band.height / 24));
            renderer.Fill(
                LocalQuad(rt, r.x + l.compositionStart, bottom, r.x + l.compositionEnd, bottom + thickness),
                ink);
        }
        if (f->caretVisible()) {
            float x = r.x + l.caret, half = f->caretWidth / 2;
            renderer.Fill(LocalQuad(rt, x - half, bottom, x + half, top),
                          f->caretColor ? Faded(*f->caretColor, alpha) : ink);
        }
    }
};

// ---- InputField

InputField& InputField::Create(std::string name, Transform& parent, Vec2 size, std::string placeholderText,
                               float padding) {
    // With a width of 300 and a padding of 20, the area is 280 wide and the text box 260.
    GameObject& go = GameObject::Create(std::move(name), &parent);
    go.rectTransform().setSizeDelta(size);
    go.AddComponent<Image>().color = Color::Rgba8(40, 40, 40);
    // The area reaches half the padding further out than the text, so a caret at either
    // end is drawn whole, and scrolled text shows into the margin.
    GameObject& area = GameObject::Create("Text Area", &go.transform());
    area.rectTransform().Stretch();
    area.rectTransform().setSizeDelta({-padding, 0});
    area.AddComponent<RectMask2D>();
    auto line = [&](const char* what, Color color) -> Text& {
        GameObject& o = GameObject::Create(what, &area.transform());
        o.rectTransform().Stretch();
        o.rectTransform().setSizeDelta({-padding, 0});
        Text& t = o.AddComponent<Text>();
        t.alignment = TextAnchor::MiddleLeft;
        t.wrap = false;
        t.richText = false;
        t.color = color;
        return t;
    };
    Text& hint = line("Placeholder", Color::Rgba8(150, 150, 150));
    hint.text = std::move(placeholderText);
    Text& shownText = line("Text", Color::White());
    InputField& field = go.AddComponent<InputField>();
    field.textComponent = &shownText;
    field.placeholder = &hint;
    // Binds now, so the field is complete before its Start, which then finds the text already
    // bound and does not bind again.
    field.bind();
    return field;
}

int InputField::caretPosition() const {
    return int(CodePointCount(std::string_view(text()).substr(0, edit_.caret())));
}

int InputField::selectionAnchorPosition() const {
    return int(CodePointCount(std::string_view(text()).substr(0, edit_.anchor())));
}

// Shown for one interval and hidden for the next: with 0.5 seconds it is on at 0.2, off at 0.7 and
// on again at 1.1. An interval of zero or less keeps it lit. A selection hides it, except while
// composing.
bool InputField::caretVisible() const {
    if (!editing_ || (composition_.empty() && edit_.hasSelection())) return false;
    if (!(caretBlinkInterval > 0)) return true;
    double interval = caretBlinkInterval;
    return std::fmod(Time::unscaledTime() - blinkStart_, 2 * interval) < interval;
}

void InputField::set(std::string_view text, bool notify) {
    // The line has its own copy of the limit, which must be current before the text is cut to it.
    edit_.limit = size_t(std::max(0, characterLimit));
    composition_.clear();
    if (edit_.SetText(text) && notify) onValueChanged.Invoke(this->text());
}

void InputField::changed() {
    onValueChanged.Invoke(text());
}

void InputField::ActivateInputField() {
    if (editing_ || !IsInteractable()) return;
    begin();
    // Checked again because begin may refuse or be overtaken by a handler.
    if (editing_) edit_.End(false);
}

void InputField::SelectAll() {
    if (!editing_) return;
    edit_.SelectAll();
    restartBlink();
}

void InputField::DeactivateInputField() {
    end(Ending::Kept);
}

void InputField::begin() {
    if (editing_ || !isActiveAndEnabled()) return;
    EventSystem::SetSelected(&gameObject()); // another field being edited ends first
    // Deselecting the other field runs its handlers, which may disable this one or select
    // something else; the edit then does not start.
    if (!isActiveAndEnabled() || EventSystem::selected() != &gameObject()) return;
    editing_ = true;
    // Kept so that Escape can restore it.
    original_ = text();
    composition_.clear();
    restartBlink();
    Input::StartTextInput(inputArea());
}

void InputField::end(Ending how) {
    if (!editing_) return;
    // Cleared first, because dropping the selection below calls OnDeselect, which comes back here
    // and must find nothing left to end.
    editing_ = false;
    composition_.clear();
    if (blinkTask_) StopCoroutine(std::exchange(blinkTask_, 0));
    if (EventSystem::selected() == &gameObject()) EventSystem::SetSelected(nullptr);
    // Stopped before the handlers are called, so one that starts editing another field does not
    // have its text input stopped again.
    Input::StopTextInput();
    Ref<InputField> self(this); // a handler may destroy the field
    // The events come in a fixed order: the value change of a cancelled edit, or the submit, then
    // onEndEdit, which follows every ending. The field is checked between them.
    if (how == Ending::Cancelled && edit_.SetText(original_)) onValueChanged.Invoke(text());
    if (self && how == Ending::Submitted) onSubmit.Invoke(text());
    if (self) onEndEdit.Invoke(text());
}

void InputField::OnDeselect() {
    end(Ending::Kept);
}

// The caret is shown at once after any key, and its blink counts from there.
void InputField::restartBlink() {
    blinkStart_ = Time::unscaledTime();
    // The running task counts its waits from the old start, so it is replaced.
    if (blinkTask_) StopCoroutine(std::exchange(blinkTask_, 0));
    if (editing_) blinkTask_ = StartCoroutine(blink());
}

// Wakes the frame loop when the caret turns on or off, so an idle window still blinks it.
Routine InputField::blink() {
    while (caretBlinkInterval > 0) {
        double interval = caretBlinkInterval;
        // Sleeps only until the next change: 0.2 seconds into an interval of 0.5, it waits 0.3.
        // Taking the remainder from the start time keeps late wake-ups from adding up.
        co_await RealSeconds(interval - std::fmod(Time::unscaledTime() - blinkStart_, interval));
    }
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Does nothing if the field is already being edited; the press then only moves the caret.
    begin();
    Text* t = bound_.get();
    // While the input method composes, the shown text differs from the stored one, so a place in
    // it gives no valid offset.
    if (!editing_ || !t || !composition_.empty()) return;
    const RectTransform& rt = t->rectTransform();
    // Undoes the text's transform, scroll included, so the place can be measured from the start of
    // the line.
    Vec3 local = rt.localToWorld().inverse().apply({e.position.x, e.position.y, 0});
    edit_.PlaceCaret(boundaryAt(local.x - rt.rect().x), false);
    restartBlink();
}

void InputField::OnKeyboard(const InputEvent& e) {
    if (!editing_) return;
    edit_.limit =
        size_t(std::max(0, characterLimit)); // a plain field: it may have changed since the last frame
    switch (e.type) {
    case InputEvent::Type::KeyDown:
        key(e);
        break;
    case InputEvent::Type::Text: // commits the composition, which it carries
        composition_.clear();
        if (edit_.Type(e.text)) changed();
        restartBlink();
        break;
    case InputEvent::Type::Composition:
        composition_ = CleanTypedText(e.text);
        // The cursor counts code points and is held to the cleaned text, which may have lost some.
        compositionCursor_ = std::clamp(e.cursor, 0, int(CodePointCount(composition_)));
        restartBlink();
        break;
    default:
        break;
    }
}

// Handles one key press, repeats included. Keys acted on are marked as used, so neither buttons
// nor the scene react to them; the others return before that and stay available.
void InputField::key(const InputEvent& e) {
    KeyCode k = e.key;
    if (!composition_.empty()) {
        // The input method is composing: the keys are its own, and neither Enter nor Escape
        // may reach a menu.
        if (k == KeyCode::Return || k == KeyCode::Escape) Input::Use(k);
        return;
    }
    bool edited = false;
    switch (k) {
    case KeyCode::Return:
        // Used before the edit ends, since ending it runs handlers. It also stops this key's
        // release from clicking a default button.
        Input::Use(k);
        end(Ending::Submitted);
        return;
    case KeyCode::Escape:
        Input::Use(k);
        end(Ending::Cancelled);
        return;
    case KeyCode::Left:
        edit_.Left(e.shift);
        break;
    case KeyCode::Right:
        edit_.Right(e.shift);
        break;
    case KeyCode::Home:
        edit_.Home(e.shift);
        break;
    case KeyCode::End:
        edit_.End(e.shift);
        break;
    case KeyCode::Backspace:
        edited = edit_.Backspace();
        break;
    case KeyCode::Delete:
        edited = edit_.Delete();
        break;
    case KeyCode::A:
        if (!e.ctrl) return; // the letter itself comes as text
        edit_.SelectAll();
        break;
    default:
        return;
    }
    // Used even when nothing changed, such as Backspace at the start of the text, so that the key
    // does not suddenly act elsewhere.
    Input::Use(k);
    restartBlink();
    // Comes last, because its handlers may destroy the field.
    if (edited) changed();
}

void InputField::Start() {
    bindTarget();
    if (textComponent != boundFor_) bind();
}

// Brings the view in line with the line's state once per frame. The order matters: limit and
// rebinding come before the text is copied, measuring needs that text, and placing needs the
// measurements.
void InputField::LateUpdate() {
    edit_.limit = size_t(std::max(0, characterLimit));
    Ref<InputField> self(this);
    if (edit_.ApplyLimit()) changed();
    if (!self) return;
    if (editing_ && !IsInteractable()) DeactivateInputField();
    if (!self) return;
    if (textComponent != boundFor_) bind();
    if (placeholder) {
        // The hint shows only for an empty field at rest, so it vanishes as soon as editing
        // starts.
        bool show = text().empty() && !editing_;
        if (placeholder->enabled() != show) placeholder->setEnabled(show);
    }
    if (Text* t = bound_.get()) {
        // Kept so, whatever else set them: the places below read the text this way.
        t->richText = false;
        t->wrap = false;
        // Integer division rounds down to a multiple of 3, so 3, 4 and 5 all become 3: the row is
        // kept and the column becomes the left one.
        t->alignment = TextAnchor(int(t->alignment) / 3 * 3);
        if (std::string s = shown(); t->text != s) t->text = std::move(s);
        measure();
        place();
    }
    // Repeated each frame, so the area given to the input method follows the caret and the scroll.
    if (editing_) Input::StartTextInput(inputArea());
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    end(Ending::Kept);
}

// Marks inside the field's own tree go with it; a text elsewhere keeps none behind.
void InputField::OnDestroy() {
    for (Ref<GameObject>* marks : {&selectionMarks_, &caretMarks_})
        if (GameObject* m = marks->get(); m && !m->transform().IsChildOf(transform())) Destroy(m);
}

// The composition replaces the selection on screen only. The stored text stays as it was until the
// input method commits, when Type makes the same replacement for good.
std::string InputField::shown() const {
    if (!editing_ || composition_.empty()) return text();
    std::string s = text();
    s.replace(edit_.selectionStart(), edit_.selectionEnd() - edit_.selectionStart(), composition_);
    return s;
}

void InputField::bind() {
    for (Ref<GameObject>* marks : {&selectionMarks_, &caretMarks_})
        if (GameObject* m = marks->get()) Destroy(m);
    // Records which text was tried, even if binding fails below, so LateUpdate does not try again
    // every frame. bound_ is the one that can really be used.
    boundFor_ = textComponent;
    bound_ = textComponent;
    Text* t = textComponent;
    auto* area = t ? dynamic_cast<RectTransform*>(t->transform().parent()) : nullptr;
    if (!area) {
        bound_ = nullptr;
        return;
    }
    t->richText = false;
    t->wrap = false;
    t->alignment = TextAnchor(int(t->alignment) / 3 * 3);
    // The text's edges inside the area as built; from now on it is anchored at the area's
    // left edge, and only its width and horizontal place change.
    RectTransform& rt = t->rectTransform();
    Rect r = rt.rect(), ar = area->rect();
    float left = rt.localPosition().x + r.x;
    // For an area from -140 to 140 and a text from -130 to 130, both insets are 10. They are taken
    // before the anchors change, as the later placing depends on them.
    insetLeft_ = left - ar.x;
    insetRight_ = ar.x + ar.width - (left + r.width);
    Vec2 lo = rt.anchorMin(), hi = rt.anchorMax();
    float height = rt.sizeDelta().y;
    rt.setAnchors({0, lo.y}, {0, hi.y});
    rt.setPivot({0, rt.pivot().y});
    // With both horizontal anchors at 0, the size delta is the width itself; the vertical anchors
    // are unchanged, so the old height delta still holds.
    rt.setSizeDelta({r.width, height});
    rt.setLocalPosition({ar.x + insetLeft_, rt.localPosition().y, rt.localPosition().z});
    // Scrolled text reaches beyond the area and must be clipped there.
    if (!area->gameObject().GetComponent<RectMask2D>()) area->gameObject().AddComponent<RectMask2D>();

    int index = rt.GetSiblingIndex();
    auto marks = [&](const char* name, bool over, int at) {
        GameObject& go = GameObject::Create(name, area);
        go.transform().SetSiblingIndex(at);
        auto& g = go.AddComponent<InputFieldMarks>();
        g.raycastTarget = false;
        g.field = this;
        g.over = over;
        return Ref<GameObject>(go);
    };
    selectionMarks_ = marks("Selection", false, index);
    // Putting the selection at the text's index moves the text up by one. A text at 1 ends up at
    // 2, between the selection at 1 and the caret at 3.
    caretMarks_ = marks("Caret", true, index + 2);
    measured_ = {};
}

// Finds the horizontal places of caret, selection and composition. Everything the result depends
// on is gathered in one value and compared with the last, so unchanged text is not measured again.
void InputField::measure() {
    Text* t = bound_.get();
    if (!t) return;
    Measured m;
    m.shown = shown();
    m.style = t->style();
    m.scale = drawScale_;
    m.boxHeight = int(std::ceil(t->rectTransform().size().y));
    m.caret = edit_.caret();
    m.selection[0] = edit_.selectionStart(), m.selection[1] = edit_.selectionEnd();
    if (editing_ && !composition_.empty()) {
        m.composition[0] = m.selection[0];
        m.composition[1] = m.selection[0] + composition_.size();
        // The cursor counts code points within the composition. With "bc" selected in "abcd",
        // composing "xy" with cursor 1 shows "axyd", with the composition from 1 to 3 and the
        // caret at 2.
        m.caret = m.composition[0] + PrefixBytes(composition_, size_t(compositionCursor_));
        m.selection[0] = m.selection[1] = m.caret;
    }
    if (m == measured_) return;
    auto x = [&](size_t byte) { return TextRenderer::CaretX(m.shown, m.style, byte, m.scale); };
    layout_.caret = x(m.caret);
    // Reuses the caret's place where an end of the selection coincides with it, which saves a
    // measurement.
    layout_.selectionStart = m.selection[0] == m.caret ? layout_.caret : x(m.selection[0]);
    layout_.selectionEnd = m.selection[1] == m.caret ? layout_.caret : x(m.selection[1]);
    bool composing = m.composition[1] > m.composition[0];
    layout_.compositionStart = composing ? x(m.composition[0]) : 0;
    layout_.compositionEnd = composing ? x(m.composition[1]) : 0;
    layout_.width = x(m.shown.size());
    layout_.band = TextRenderer::LineBand(m.shown, m.style, m.boxHeight, m.scale);
    measured_ = std::move(m);
}

// The part of the area between the two insets, or 0 when the area is too narrow for them.
float InputField::visibleWidth() const {
    Text* t = bound_.get();
    auto* area = t ? dynamic_cast<const RectTransform*>(t->transform().parent()) : nullptr;
    return area ? std::max(0.0f, area->rect().width - insetLeft_ - insetRight_) : 0;
}

void InputField::place() {
    Text* t = bound_.get();
    auto* area = t ? dynamic_cast<RectTransform*>(t->transform().parent()) : nullptr;
    if (!area) return;
    float view = visibleWidth(), room = caretWidth;
    if (!editing_) {
        scroll_ = 0; // a field at rest shows the start of its text
    } else {
        // Scrolls only as far as needed to keep the caret in view. With a view of 200, a caret at
        // 250 and a room of 2, the scroll becomes 52; moving back to 30 then makes it 30.
        if (layout_.caret + room - scroll_ > view) scroll_ = layout_.caret + room - view;
        if (layout_.caret - scroll_ < 0) scroll_ = layout_.caret;
    }
    // Takes back scroll that is no longer needed: after a deletion leaves a line of 100 in a view
    // of 200, it returns to 0.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, layout_.width + room - view));
    // The text's box is wider than its line, so a window's pixel size, which draws glyphs a
    // little wider than the places above were measured at until the next frame, never
    // narrows the glyphs to fit.
    RectTransform& rt = t->rectTransform();
    float width = std::max(view, std::ceil(layout_.width + room + float(t->fontSize)));
    rt.setSizeDelta({width, rt.sizeDelta().y});
    Vec3 p = rt.localPosition();
    rt.setLocalPosition({area->rect().x + insetLeft_ - scroll_, p.y, p.z});
}

// Finds the character boundary nearest to x, measured from the text's left edge. The end of the
// text is among the bounds, so the list is never empty and a place past the line gives its end.
size_t InputField::boundaryAt(float x) const {
    Text* t = bound_.get();
    if (!t) return 0;
    const std::string& s = text();
    TextStyle style = t->style();
    std::vector<size_t> bounds;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || !IsContinuation(s[i])) bounds.push_back(i);
    auto at = [&](size_t i) { return TextRenderer::CaretX(s, style, bounds[i], drawScale_); };
    // Places grow along the line but for a few marks drawn before their letter, so a search
    // finds the first boundary at or past x, then takes the nearer of it and the one before.
    size_t lo = 0, hi = bounds.size() - 1;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (at(mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    // With boundaries at 10 and 20, an x of 13 takes 10, while 15, exactly between, takes 20.
    if (lo > 0 && x - at(lo - 1) < at(lo) - x) --lo;
    return bounds[lo];
}

// The world box from the caret to the right end of the visible text, one line high. Without a
// bound text it is the field's own rectangle.
Rect InputField::inputArea() const {
    Text* t = bound_.get();
    if (!t) {
        Vec3 c[4];
        rectTransform().GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    const RectTransform& rt = t->rectTransform();
    Rect r = rt.rect();
    float top = r.y + r.height - layout_.band.top, bottom = top - layout_.band.height;
    // The text's box is shifted left by the scroll, so adding it gives the visible right edge in
    // the text's own space.
    float x = r.x + layout_.caret, right = r.x + scroll_ + visibleWidth();
    const Affine& m = rt.localToWorld();
    Vec3 a = m.apply({x, bottom, 0}), b = m.apply({std::max(x, right), top, 0});
    // Smallest values and absolute differences keep the size positive even if the transform
    // mirrors the text.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

} // namespace engine
