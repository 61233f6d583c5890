#include "engine/app/Globals.h"

#include <stdexcept>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Changes.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/LayoutQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopNotification.h"
#include "engine/platform/FileChooser.h"
#include "engine/platform/Http.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void ResetGlobals() {
    if (App::current()) throw std::logic_error("the engine's globals cannot be reset while an App runs");
    // The probe is an HTTP request, so it goes before the transfers do.
    Network::Reset();
    Http::Reset();
    FileChooser::Reset();
    DesktopNotification::Reset();
    AdsService::Reset();
    PlayerPrefs::Close();
    Application::ResetState();
    Application::Configure(AppIdentity{});
    EventSystem::Reset();
    LayoutQueue::Reset();
    Input::Reset();
    Time::Reset();
    WallClock::Reset();
    Changes::Reset();
    Random::Reset();
    TextRenderer::ClearCache();
    FontLibrary::Reset();
    Audio::Reset();
    // Last, so whatever the steps above report still reaches the sink the caller installed.
    Debug::Reset();
}

} // namespace engine
