#pragma once
// Whether anything happened since the frame loop last looked that may need another frame
// soon: a pose, the hierarchy or an object's activity changed, input arrived, a timed
// sequence resumed, a widget asked for a frame. The window sleeps through stretches in which
// nothing did; the picture itself is compared when drawn, so plain widget fields need no mark.
namespace engine {

class Changes {
public:
    static void Mark() { marked_ = true; }
    static bool marked() { return marked_; }
    // Whether anything was marked since the last Take; clears the mark.
    static bool Take() {
        bool was = marked_;
        marked_ = false;
        return was;
    }
    static void Reset() { marked_ = false; }

private:
    static inline bool marked_ = false;
};

} // namespace engine
