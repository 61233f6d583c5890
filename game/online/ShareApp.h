#pragma once
// The invitation: the text in the stored language with the store link. On the desktop it goes
// to the clipboard (with a toast saying so) and to the mail composer as a mailto: link.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

class ShareApp : public engine::Behaviour {
public:
    // The invitation in each language, from the table's "share_invite" row.
    std::string en, hi, gu;
    std::string subject = "Velmora";
    std::string storeLink; // Constants::PLAYSTORELINK unless the scene sets another

    ShareApp();

    // The invitation for the stored language: Hindi and Gujarati their own, anything else English.
    std::string getShreText() const;
    // The whole message: the invitation, a line break, the store link.
    std::string Message() const;
    // mailto: with the subject and the message as body, percent-encoded.
    std::string MailtoLink() const;
    void shareText(); // the share button

    // RFC 3986: letters, digits and "-._~" kept, every other byte %XX (upper-case hex).
    static std::string PercentEncode(std::string_view text);
    // A mail with no recipient; the body's line breaks become CRLF as mailto: links want them.
    static std::string Mailto(std::string_view subject, std::string_view body);
};
