/*
 * Fills the preference store on a first start and copies it to two sets of widgets, the profile
 * panel's and the main screen's. Awake subscribes to the name field, completes the store and only
 * then loads the name; Start draws everything through UpdateProfile. An edited name passes from
 * the field through CleanName into the shared _userName and the store, and is then redrawn. Coins,
 * counters and the picture are read from the store at each redraw, so a caller stores a change
 * first and refreshes afterwards.
 */
#include "game/profile/UserProfileManager.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RichText.h"
#include "engine/ui/InputField.h"
#include "game/profile/Constants.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserPrefs.h"
#include "game/table/BoardManager.h"

using engine::PlayerPrefs;

namespace {
const std::string firstLaunchKey = "isFirstGameLaunch";

std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& key : keys)
        text += (text.empty() ? "\"" : ", \"") + key + "\"";
    return text;
}
} // namespace

void UserProfileManager::WriteFirstLaunchValues() {
    // Pairs the key that is tested with the call that stores its value, so that one table serves
    // both the check and the write. The key is a reference and must outlive the table.
    struct FirstValue {
        const std::string& key;
        std::function<void()> write;
    };
    const FirstValue values[] = {
        {Constants::coin, [] { UserPrefs::Coins(Constants::INIT_CHIPS); }},
        {Constants::userName, [] { UserPrefs::UserName("Guest"); }},
        {Constants::background, [] { UserPrefs::Background(0); }},
        {Constants::sound, [] { UserPrefs::Sound(1); }},
        {Constants::notification, [] { UserPrefs::Notification(1); }},
        {Constants::classic, [] { UserPrefs::ClassicPoints(10); }},
        {Constants::straight, [] { UserPrefs::StraightPoints(10); }},
        {Constants::oklahoma, [] { UserPrefs::OklahomaPoints(10); }},
    };
    // Read before anything is written, since both the warning and the write below depend on how
    // the store was found.
    bool launched = UserPrefs::ReadInt(firstLaunchKey) != 0;
    std::vector<std::string> present, missing;
    for (const auto& v : values)
        (PlayerPrefs::HasKey(v.key) ? present : missing).push_back(v.key);
    if (launched && missing.empty()) return;

    // The three cases differ only in what is reported; the write that follows is the same for them
    // all. A store with some values but neither balance nor flag falls to the last case.
    if (launched)
        engine::Report::Warning("the store lacks the first-launch values " + joined(missing) +
                                "; they are written now");
    else if (PlayerPrefs::HasKey(Constants::coin))
        engine::Report::Warning("the store holds a balance but no first-launch flag: taken as launched, "
                                "the values it holds are kept");
    else if (!present.empty())
        engine::Report::Warning("first launch: the values already stored are kept: " + joined(present));

    // Tests each key again instead of using the missing list, so it can run a second time after a
    // refused batch and still leaves stored values alone. With coins stored and no sound, for
    // example, only the sound is written.
    auto write = [&] {
        for (const auto& v : values)
            if (!PlayerPrefs::HasKey(v.key)) v.write();
        // Also reached by a store that had a balance but no flag, so the next start finds the flag
        // and does not report it again.
        if (!launched) PlayerPrefs::SetInt(firstLaunchKey, 1);
    };
    PlayerPrefs::Batch batch("the first-launch values");
    write();
    // Refused by the disk, they are undone: this run still plays from them, written one by one,
    // and whatever part of them reaches the disk, the next start completes.
    if (!batch.Commit()) write();
}

void UserProfileManager::Awake() {
    _instance = this;
    // Submitted, cancelled or left: the field's text is the name.
    if (nameInput) nameEdited_ = nameInput->onEndEdit.Subscribe([this](const std::string&) { EditName(); });
    // Must come before the first-launch values, which set the stored flag to 1: this member then
    // keeps 0 throughout the first run.
    isFirstGameLaunch = UserPrefs::ReadInt(firstLaunchKey);
    WriteFirstLaunchValues();
    // Read after the first-launch values, so a new store already has a name to give.
    _userName = UserPrefs::UserName();
}

void UserProfileManager::Start() {
    // The panel is built after the profile strip, so it is looked at here rather than on waking.
    if (languageSelcetionPanel) languageSelcetionPanel->SetActive(UserPrefs::Language().empty());
    UpdateProfile();
}

void UserProfileManager::OnDestroy() {
    // Another instance may have registered since this one woke; its registration must survive the
    // end of this one.
    if (_instance.get() == this) _instance = nullptr;
}

// Redraws every text and picture, skipping the widgets that are not set. The name comes from
// _userName and not from the store, so code that changes the name must set both, as EditName does.
void UserProfileManager::UpdateProfile() {
    setDp(UserDP::StoredDp());
    for (auto* text : {nameText, mainCanvas_userName_text})
        if (text) text->text = _userName;
    updateCoins();
    for (auto* text : {gamesPlayed, mainCanvas_gamesPlayed_text})
        if (text) text->text = std::to_string(UserPrefs::GamesPlayed());
    for (auto* text : {gamesWon, mainCanvas_gamesWon_text})
        if (text) text->text = std::to_string(UserPrefs::GamesWon());
}

// The argument only chooses between photo and avatar; the avatar's number is read again from the
// store, so a new choice must be stored before this call. Without a media selector, a number in
// the photo range leaves both pictures as they are.
void UserProfileManager::setDp(int i) {
    if (i > UserDP::kBuiltInAvatars - 1) {
        if (mediaSelector) mediaSelector->SetUserProfilePic();
        return;
    }
    const int dp = UserDP::StoredDp();
    // Each picture asks for the sprite at its own width, as the two may differ in size.
    if (mainCanvas_myProfile_image)
        mainCanvas_myProfile_image->sprite =
            UserDP::getSprite(dp, mainCanvas_myProfile_image->rectTransform().size().x);
    if (myProfileImage)
        myProfileImage->sprite = UserDP::getSprite(dp, myProfileImage->rectTransform().size().x);
}

void UserProfileManager::OnClickNameEdit() {
    if (!nameInput) return;
    if (nameText) nameText->gameObject().SetActive(false);
    // EditName ignores the field while its object is inactive, so this also opens the way for the
    // edit to be taken over.
    nameInput->gameObject().SetActive(true);
    nameInput->SetTextWithoutNotify(_userName);
    nameInput->ActivateInputField();
    nameInput->SelectAll(); // a new name is typed over the old one
}

void UserProfileManager::EditName() {
    // Once an edit is taken the field is hidden, so a further end-of-edit event stops here and
    // does not store the name again.
    if (!nameInput || !nameInput->gameObject().activeSelf()) return;
    _userName = CleanName(nameInput->text());
    UserPrefs::UserName(_userName);
    nameInput->gameObject().SetActive(false);
    if (nameText) nameText->gameObject().SetActive(true);
    UpdateProfile();
}

// Formats the stored balance once for both texts. Claims, purchases and video rewards call it
// after they have changed the balance.
void UserProfileManager::updateCoins() {
    std::string coins = BoardManager::GetStringFromCoin(UserPrefs::Coins());
    for (auto* text : {totalCoins, mainCanvas_totalCoins_text})
        if (text) text->text = coins;
}

namespace {

// Direction overrides would let a name show other than it reads.
bool isDirectionControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Plain, no-break, ideographic and the U+2000 to U+200A spaces. Tabs and line breaks need no test,
// being control characters that are dropped before this is asked.
bool isSpace(char32_t c) {
    return c == ' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x3000;
}

} // namespace

std::string UserProfileManager::CleanName(std::string_view typed) {
    // What a field keeps (valid UTF-8, no control characters), character by character.
    const std::string clean = engine::CleanTypedText(typed);
    // One code point with its bytes as a view into the cleaned text, which must stay unchanged
    // until the name is put together.
    struct Char {
        char32_t c;
        std::string_view bytes;
    };
    std::vector<Char> chars;
    for (size_t pos = 0; pos < clean.size();) {
        size_t at = pos;
        // Decoding moves pos past the character, so pos - at is its length in bytes.
        char32_t c = engine::DecodeUtf8(clean, pos);
        if (!isDirectionControl(c)) chars.push_back({c, std::string_view(clean).substr(at, pos - at)});
    }
    // Trims by index without erasing. A text of spaces alone ends with begin equal to end, which
    // gives an empty name and so "Guest".
    size_t begin = 0, end = chars.size();
    while (begin < end && isSpace(chars[begin].c))
        ++begin;
    while (end > begin && isSpace(chars[end - 1].c))
        --end;
    if (end - begin > size_t(kNameLength)) {
        // The limit counts code points, not bytes. Of 25 characters the first 20 stay; if the 21st
        // is a mark on the 20th, the cut moves back and 19 stay. The step back stops at one
        // character, so a long run of marks cannot empty the name.
        end = begin + size_t(kNameLength);
        // Back to the last place a syllable ends, so no mark is left without its letter.
        while (end > begin + 1 && !engine::IsClusterBoundary(chars[end - 1].c, chars[end].c))
            --end;
        // The cut can leave a space at the end: with 19 letters, a space and more text, the 20th
        // character is that space and goes too.
        while (end > begin && isSpace(chars[end - 1].c))
            --end;
    }
    std::string name;
    for (size_t i = begin; i < end; ++i)
        name += chars[i].bytes;
    return name.empty() ? "Guest" : name;
}

void UserProfileManager::ResetStatics() {
    _userName = "Guest";
    _instance = nullptr;
}
