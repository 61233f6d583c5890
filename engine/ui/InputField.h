#pragma once
// A one-line text field: a press on it starts editing (the caret goes to the pressed point),
// a press anywhere else ends it; while it edits it has the keyboard and the platform's text
// input is on, so the desktop's input method can compose into it. Names in any script fit:
// lengths count code points, the caret moves by code point, and it is drawn where the shaped
// text puts that boundary.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// Typed text as a field keeps it: valid UTF-8 without control characters or line breaks.
// Whatever else arrives (stray bytes, truncated or overlong sequences, surrogates, C0 and C1
// controls, U+2028, U+2029) is dropped, never replaced.
std::string CleanTypedText(std::string_view utf8);
size_t CodePointCount(std::string_view utf8);

// The field's text and selection as plain values, apart from any scene. The caret and the
// anchor (where a selection began) are byte offsets, always at code-point boundaries; the
// selection runs between them. Every change keeps the text clean and within the limit.
class LineEdit {
public:
    size_t limit = 0; // the most code points the text keeps; 0: no limit

    const std::string& text() const { return text_; }
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    size_t selectionStart() const { return std::min(caret_, anchor_); }
    size_t selectionEnd() const { return std::max(caret_, anchor_); }

    // Each says whether the text changed.
    bool SetText(std::string_view text); // cleaned and cut; the caret at its end
    bool Type(std::string_view typed);   // at the caret, over the selection, cut to what fits
    bool Backspace();                    // the selection, else the code point before the caret
    bool Delete();                       // the selection, else the code point after it
    bool ApplyLimit();                   // cuts a text the limit has shrunk under

    // Moves by code point; `extend` keeps the anchor, so the selection grows or shrinks.
    // Without it, a selection collapses to its start (Left) or end (Right).
    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend);
    void End(bool extend);
    void SelectAll();
    // At the boundary at or before `byte`.
    void PlaceCaret(size_t byte, bool extend);

private:
    size_t before(size_t pos) const; // the boundary one code point back
    size_t after(size_t pos) const;
    bool eraseSelection();

    std::string text_;
    size_t caret_ = 0, anchor_ = 0;
};

// Built as: the field's object (its background image, the target graphic), and below it an
// area whose rectangle is the visible part, holding the placeholder and the text. The field
// owns the text's horizontal placement in that area (as wide as the area or the text,
// moved left to keep the caret in view) and clips the area (a RectMask2D, added when it has
// none); it reads the text as a plain line (no tags, no wrapping, left aligned) and keeps its
// vertical placement. The selection is drawn behind the text and the caret and the input
// method's composition (underlined) over it.
class InputField : public Selectable, public IKeyboardHandler, public IDeselectHandler {
public:
    Text* textComponent = nullptr; // what is shown: the text, with a composition in it
    Text* placeholder = nullptr;   // shown while the text is empty and not being edited

    // Plain fields; a text left longer than a lowered limit is cut (and raised) in LateUpdate.
    int characterLimit = 0;          // the most code points; 0: no limit
    std::optional<Color> caretColor; // the text's colour unless set
    Color selectionColor = Color::Rgba8(70, 130, 230, 150);
    float caretWidth = 3;            // reference units
    float caretBlinkInterval = 0.5f; // seconds shown, then as long hidden, on unscaled time; 0: steady

    // Raised with the text: on every change but SetTextWithoutNotify's; when editing ends,
    // however it ends (submitted, cancelled, a press elsewhere, DeactivateInputField); on Enter,
    // before onEndEdit. Escape puts back the text editing began with, a change like any other.
    // Enter and Escape are used up (Input::Use), their releases too, as is every key it acts on.
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;

    const std::string& text() const { return edit_.text(); }
    void setText(std::string_view text) { set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { set(text, false); }

    bool isFocused() const { return editing_; }
    // Starts editing with the caret at the end (already editing: nothing).
    void ActivateInputField();
    // While editing: the whole text selected, so what is typed next replaces it.
    void SelectAll();
    // Ends editing with the text kept, raising onEndEdit (not editing: nothing).
    void DeactivateInputField();

    // In code points from the start; equal when nothing is selected.
    int caretPosition() const;
    int selectionAnchorPosition() const;
    // What the input method is composing, shown at the caret; not part of text().
    const std::string& composition() const { return composition_; }
    // Whether the caret is drawn now: editing, nothing selected, in the blink's shown half.
    bool caretVisible() const;

    // A field with a dark background, its text inset by `padding` at either end, white, and a
    // grey placeholder (`placeholderText`), both middle-left, ready to style.
    static InputField& Create(std::string name, Transform& parent, Vec2 size,
                              std::string placeholderText = "", float padding = 12);

    void OnPointerDown(PointerEventData& e) override;
    void OnKeyboard(const InputEvent& e) override;
    void OnDeselect() override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class InputFieldMarks;
    enum class Ending { Kept, Submitted, Cancelled };
    void set(std::string_view text, bool notify);
    void begin();
    void end(Ending how);
    void changed(); // after an edit that changed the text
    void key(const InputEvent& e);
    void restartBlink();
    Routine blink();
    std::string shown() const; // the text as shown: the composition over the selection
    void bind();
    void measure(); // the places of the caret, the selection and the composition
    void place();   // scrolls, and lays the text out in its area
    float visibleWidth() const;
    size_t boundaryAt(float x) const;
    Rect inputArea() const; // canvas units, for the input method's window

    LineEdit edit_;
    std::string composition_;
    int compositionCursor_ = 0; // code points into the composition
    std::string original_;      // the text when editing began, for Escape
    bool editing_ = false;
    double blinkStart_ = 0;
    CoroutineId blinkTask_ = 0;

    Text* boundFor_ = nullptr; // the textComponent bound_ was made for, alive or not
    Ref<Text> bound_;
    Ref<GameObject> selectionMarks_, caretMarks_;
    float insetLeft_ = 0, insetRight_ = 0; // the text's edges inside its area, as built
    float scroll_ = 0;
    float drawScale_ = 1; // pixels per unit of the last drawing; places are measured at it
    // What the places were last measured for, and the places: reference units from the
    // text's left edge, and the line's band from its top.
    struct Measured {
        std::string shown;
        TextStyle style;
        float scale = 0;
        int boxHeight = 0;
        size_t caret = 0, selection[2]{}, composition[2]{};
        bool operator==(const Measured&) const = default;
    } measured_;
    struct Layout {
        float caret = 0, selectionStart = 0, selectionEnd = 0, compositionStart = 0, compositionEnd = 0;
        float width = 0; // the whole line
        TextRenderer::Band band;
    } layout_;
};

} // namespace engine
