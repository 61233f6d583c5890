/*
 * Builds the invitation message and hands it to the clipboard and the mail composer. shareText
 * drives it: Message joins the text for the stored language with the store link, and Mailto
 * encodes subject and body into one link.
 */
#include "game/online/ShareApp.h"

#include "engine/platform/Application.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/Constants.h"
#include "game/profile/UserPrefs.h"
#include "game/ui/Toast.h"

namespace {
constexpr TextKey kInvite = "share_invite"_key;
}

// All three texts are read once here; the language is picked anew at each getShreText call, so a
// change of language needs no new object.
ShareApp::ShareApp()
    : en(LocalizationManager::GetStringIn(kInvite.name, Enums::Language::English)),
      hi(LocalizationManager::GetStringIn(kInvite.name, Enums::Language::Hindi)),
      gu(LocalizationManager::GetStringIn(kInvite.name, Enums::Language::Gujarati)),
      storeLink(Constants::PLAYSTORELINK) {}

std::string ShareApp::getShreText() const {
    const std::string language = UserPrefs::Language();
    if (language == "Hindi") return hi;
    if (language == "Gujarati") return gu;
    return en;
}

std::string ShareApp::Message() const {
    return getShreText() + "\n" + storeLink;
}

std::string ShareApp::MailtoLink() const {
    return Mailto(subject, Message());
}

void ShareApp::shareText() {
    const std::string message = Message();
    // The clipboard comes first, so the message can be pasted even if no mail composer opens.
    engine::Application::SetClipboardText(message);
    Toast::ShowToast(Localize("share_copied"_key), Toast::POSITION::BOTTOM, Toast::LENGTH::MEDIUM);
    engine::Application::OpenMailComposer(MailtoLink());
}

std::string ShareApp::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, so the string does not have to grow in the
    // loop.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up give valid indices into kHex: 0xC3 becomes "%C3".
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string ShareApp::Mailto(std::string_view subject, std::string_view body) {
    std::string crlf;
    for (size_t i = 0; i < body.size(); ++i) {
        // Only a bare '\n' gets a '\r'; an existing "\r\n" is not doubled. Encoded, the pair reads
        // %0D%0A.
        if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r')) crlf += '\r';
        crlf += body[i];
    }
    return "mailto:?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(crlf);
}
