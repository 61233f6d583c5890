#pragma once
// The scenes of the game, registered with the engine by name.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"

#include <vector>

class Dealer;

namespace scenes {
inline constexpr const char* kLoadingScene = "Loading";

void RegisterAll();
void BuildGame();
// The first scene: the game's name and a filling bar, then the main menu.
void BuildLoading();
// The main menu "MainMenu", with its table set-up screen and how-to-play page.
void BuildMainMenu();
// Its panels: the table set-up screen and the how-to-play page, modal, each made inactive and
// opened by activating it.
engine::GameObject& BuildTableSetup(engine::Transform& canvas);
engine::GameObject& BuildHowToPlay(engine::Transform& canvas);
// The table with its seats and no deal, for tools and tests that hand out the cards themselves.
void BuildTableWithoutDeal();
// The sound effects' manager of a scene, with its source and the game's clips.
void AddSoundManager(engine::GameObject& holder);
// The scene controller, kept across scenes; made by the first scene that needs one.
void EnsureSceneController();
// The cross-promotion catalogue's manager "API-1", made with the scene controller and kept as it is.
void EnsureCatalogueManager();
// The theme pictures behind the table, by background id and by table id.
const std::vector<engine::SpritePtr>& BackgroundSprites();
const std::vector<engine::SpritePtr>& TableSprites();
void ResetThemePictures(); // drawn again on next use, for a later renderer
// The pot, the boot chip, the coin and the magic chest closed or full, drawn once for the process.
const engine::SpritePtr& PotPicture();
const engine::SpritePtr& ChipPicture();
const engine::SpritePtr& CoinPicture();
const engine::SpritePtr& ChestPicture(bool full);
// The score board panel over the table, hidden until a round is settled.
void BuildScoreBoard(engine::Transform& canvas);
void ResetScoreBoardPictures(); // drawn again on next use, for a later renderer
// The deal's fingerprint on the table, the seed on the score board (built before it) and the
// verify view both open.
void BuildFairDeal(engine::Transform& canvas, Dealer& dealer);
// The in-game settings panel and the quit dialog.
void BuildGameSettings(engine::Transform& canvas);
// The bot's seat template, spawned by the table's seat set-up.
engine::Template BotSeatTemplate();
} // namespace scenes
