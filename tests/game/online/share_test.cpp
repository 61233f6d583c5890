// The invitation: its text per language with the store link, the mailto: link's encoding, and
// what the Share button hands to the desktop.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/online/ShareApp.h"
#include "game/profile/UserPrefs.h"
#include "game/scenes/Templates.h"
#include "game/ui/SceneController.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Application;

// The tests add the line break before this link themselves, because the clipboard text takes "\n"
// there and the mail body "\r\n".
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.quillfern.velmora";
// The two spaces before the last word are part of the expected text in all three languages; the
// comparison is exact, so collapsing them in the game fails the test.
constexpr const char* kEnglish = "To Play Velmora Game on Your Own Phone, Download Now  Velmora!";
constexpr const char* kHindi = "अपने फ़ोन पर Velmora खेलने के लिए, अभी डाउनलोड करें  Velmora!";
constexpr const char* kGujarati = "તમારા પોતાના ફોન પર Velmora રમવા માટે, હમણાં જ ડાઉનલોડ કરો  Velmora!";

class ShareTest : public testing_support::GameTest {
protected:
    ShareApp& MakeShare() { return engine::GameObject::Create("Share").AddComponent<ShareApp>(); }
    // Looks only at the active scene's root objects, so a toast parented under another object, or
    // one with no Text in it, is not returned. Comparing the result with a one-element list checks
    // both the wording and that just one such toast is up.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        const auto& scene = engine::SceneManager::GetActiveScene();
        for (int i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i).name() == "Message(Clone)")
                if (auto* text = scene.root(i).GetComponentInChildren<engine::Text>())
                    out.push_back(text->text);
        return out;
    }
};

TEST_F(ShareTest, TheInvitationFollowsTheStoredLanguageAndEndsWithTheStoreLink) {
    // "French" has no text of its own and "hindi" differs only in case; both give English, so the
    // stored name is matched exactly and an unknown one falls back.
    struct Case {
        const char* stored; // nullptr: nothing stored
        const char* text;
    } cases[] = {
        {nullptr, kEnglish},     {"English", kEnglish}, {"Hindi", kHindi},
        {"Gujarati", kGujarati}, {"French", kEnglish},  {"hindi", kEnglish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored)
            UserPrefs::Language(c.stored);
        else
            engine::PlayerPrefs::DeleteKey("language");
        ShareApp& share = MakeShare();
        EXPECT_EQ(share.getShreText(), c.text);
        EXPECT_EQ(share.Message(), std::string(c.text) + "\n" + kStore);
        EXPECT_EQ(share.subject, "Velmora");
    }
}

// Encoding goes byte by byte over the UTF-8: the three characters of "खेल" are nine bytes and give
// nine escapes, in uppercase hex. A space becomes %20, not "+", and a real "+" becomes %2B. The
// percent sign is encoded too, "100%" to "100%25", so text must pass through just once.
TEST_F(ShareTest, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"two  spaces", "two%20%20spaces"},
        {"Tom & Jerry", "Tom%20%26%20Jerry"},
        {"why?", "why%3F"},
        {"#1", "%231"},
        {"a+b=c/d", "a%2Bb%3Dc%2Fd"},
        {"100%", "100%25"},
        {"line\nbreak", "line%0Abreak"},
        {"खेल", "%E0%A4%96%E0%A5%87%E0%A4%B2"},
        {"https://x.org/p?id=1", "https%3A%2F%2Fx.org%2Fp%3Fid%3D1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareApp::PercentEncode(c.text), c.encoded) << c.text;
}

// Line breaks become CRLF before encoding: a lone "\n" gives %0D%0A, and an existing "\r\n" gives
// the same without a second carriage return. The "&" between subject and body stays bare, while
// the one in "A & B" becomes %26 and so cannot end the subject early.
TEST_F(ShareTest, TheMailLinkCarriesTheSubjectAndTheBodyWithCrlfLineBreaks) {
    struct Case {
        const char* subject;
        const char* body;
        const char* link;
    } cases[] = {
        {"Velmora", "Hi & bye?\nhttps://x.org/a?id=1#top",
         "mailto:?subject=Velmora&body=Hi%20%26%20bye%3F%0D%0Ahttps%3A%2F%2Fx.org%2Fa%3Fid%3D1%23top"},
        {"A & B", "one\r\ntwo", "mailto:?subject=A%20%26%20B&body=one%0D%0Atwo"},
        {"खेल", "खेल", "mailto:?subject=%E0%A4%96%E0%A5%87%E0%A4%B2&body=%E0%A4%96%E0%A5%87%E0%A4%B2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShareApp::Mailto(c.subject, c.body), c.link) << c.body;
        EXPECT_TRUE(Application::IsMailtoURL(c.link)) << "nothing in it the launcher would split";
    }
}

TEST_F(ShareTest, SharingCopiesTheMessageShowsAToastAndOpensTheComposer) {
    UserPrefs::Language("Hindi");
    LoadScene([] { templates::RegisterResources(); });
    ShareApp& share = MakeShare();
    share.shareText();
    const std::string message = std::string(kHindi) + "\n" + kStore;
    EXPECT_EQ(Application::clipboardText(), message);
    ASSERT_EQ(Application::openedLinks().size(), 1u);
    // PercentEncode alone would turn "\n" into %0A, so the expected body is built with "\r\n", the
    // form Mailto gives it.
    EXPECT_EQ(Application::openedLinks()[0],
              "mailto:?subject=Velmora&body=" +
                  ShareApp::PercentEncode(std::string(kHindi) + "\r\n" + kStore));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"निमंत्रण क्लिपबोर्ड पर कॉपी हो गया"});
}

TEST_F(ShareTest, TheMenusShareButtonSharesInTheStoredLanguage) {
    UserPrefs::Language("Gujarati");
    engine::SceneManager::LoadScene(SceneController::MAINMENU);
    Frames(2);
    // The button's centre: bottom right, beside Exit, in canvas units from the bottom left.
    app->Click({960 + 510, 540 - 460});
    Frames(1);
    EXPECT_EQ(Application::clipboardText(), std::string(kGujarati) + "\n" + kStore);
    ASSERT_EQ(Application::openedLinks().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(Application::openedLinks()[0].rfind("mailto:?subject=Velmora&body=", 0), 0u);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"આમંત્રણ ક્લિપબોર્ડ પર કૉપિ થયું"});
}

// The scheme is matched without regard to case. A link with a bare space or line break is refused
// whole, not repaired, so callers must encode first, as Mailto does.
TEST_F(ShareTest, OnlyPlainMailLinksReachTheComposer) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"mailto:?subject=a&body=b", true},
        {"MAILTO:someone@example.org", true},
        {"mailto:?body=a b", false},
        {"mailto:?body=a\n--option", false},
        {"https://example.org", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The list of opened links grows from case to case, so the count is taken afresh: an
        // accepted link adds exactly one entry and a refused one leaves no trace.
        size_t before = Application::openedLinks().size();
        EXPECT_EQ(Application::OpenMailComposer(c.url), c.opens) << c.url;
        EXPECT_EQ(Application::openedLinks().size(), before + (c.opens ? 1 : 0)) << c.url;
    }
    EXPECT_FALSE(Application::desktopReachable()) << "a headless run only records";
}

} // namespace
