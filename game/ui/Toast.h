#pragma once
// Short messages that pop up over the screen and vanish by themselves.
#include <string>

class Toast {
public:
    enum class POSITION { TOP = 0, BOTTOM = 1 };
    enum class LENGTH { LONG = 0, MEDIUM = 1, SHORT = 2 };

    // `msg` is the text to show, in the stored language (see Localize); `plainText` for words
    // from outside, whose colour tags are shown as written.
    static void ShowToast(const std::string& msg, POSITION position, LENGTH length, bool plainText = false);
    static float Seconds(LENGTH length);
};
