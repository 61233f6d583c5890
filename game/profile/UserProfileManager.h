#pragma once
// The player's profile on the main menu: name, picture, coins, rounds played and games won, on
// the main screen's strip and in the profile panel, where the name is edited. On the very first
// start it writes the first-launch values.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class MediaSelector;

class UserProfileManager : public engine::Behaviour {
public:
    static engine::Ref<UserProfileManager> instance() { return _instance; }
    static inline std::string _userName = "Guest"; // the name as shown
    static void ResetStatics();                    // back to the values at launch

    // Writes them, all in one transaction, while "isFirstGameLaunch" still reads 0: a first
    // launch cut short leaves none of them, and the next start does it again. A value already
    // stored is never replaced: a store with a balance but no flag is taken as launched, and
    // a launched store that lacks some of the values (an older build cut short) gets them.
    // A disk that refuses them leaves this run with them all the same.
    static void WriteFirstLaunchValues();

    // The profile panel's texts and the main screen's; any may be missing.
    engine::Text* nameText = nullptr;
    engine::Text* totalCoins = nullptr;
    engine::Text* gamesPlayed = nullptr;
    engine::Text* gamesWon = nullptr;
    engine::Text* mainCanvas_userName_text = nullptr;
    engine::Text* mainCanvas_totalCoins_text = nullptr;
    engine::Text* mainCanvas_gamesPlayed_text = nullptr; // the strip's counters
    engine::Text* mainCanvas_gamesWon_text = nullptr;
    // The profile panel's picture and the main screen's; any may be missing.
    engine::Image* myProfileImage = nullptr;
    engine::Image* mainCanvas_myProfile_image = nullptr;
    int isFirstGameLaunch = 0; // the flag as it was read when the profile woke
    // Shown as the scene starts while no language is stored.
    engine::GameObject* languageSelcetionPanel = nullptr;
    engine::GameObject* userProfile = nullptr; // the profile panel
    engine::InputField* nameInput = nullptr;   // shown instead of the name while it is edited
    MediaSelector* mediaSelector = nullptr;    // the player's photo, for a stored "DP" of 4

    void UpdateProfile();
    void updateCoins();
    // Both pictures: the photo for a number above 3, else the built-in avatar stored as "DP".
    void setDp(int i);
    void OnClickNameEdit();
    void EditName(); // the field's text, cleaned, as the name

    // A typed name as it is kept: invalid UTF-8 and control characters dropped, white space
    // trimmed at both ends, at most kNameLength characters (cut where no syllable is torn),
    // and "Guest" when nothing is left.
    static constexpr int kNameLength = 20;
    static std::string CleanName(std::string_view typed);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<UserProfileManager> _instance;
    engine::Subscription nameEdited_;
};
