#include "game/ui/MenuBehavior.h"

void MenuBehavior::ResetStatics() {
    url = "https://play.google.com/store/apps/details?id=";
}
