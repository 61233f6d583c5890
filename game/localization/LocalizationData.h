#pragma once
// One row of the localization table: a text key and its three translations.
#include <string>

struct LocalizationData {
    std::string Key;
    std::string ValueE; // English
    std::string ValueH; // Hindi
    std::string ValueG; // Gujarati
};
