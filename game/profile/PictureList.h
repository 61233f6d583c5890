#pragma once
// The game's own list of the photos in the player's pictures folder, for a desktop without a
// file chooser: a row for each picture, with its name and a thumbnail. Thumbnails are read on a
// thread of their own, rows near the view first, and taken up a few a frame, so a folder of
// large photos (a tenth of a second each to decode) never holds up the menu.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class PictureList : public engine::Behaviour {
public:
    // Set by the scene builder: the scroll list's content and viewport, the line shown when the
    // folder holds no picture, and how one row is made under the content, its tap calling Choose.
    struct RowParts {
        engine::GameObject* row = nullptr;
        engine::Image* thumbnail = nullptr;
    };
    engine::RectTransform* content = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::Text* emptyText = nullptr;
    engine::Text* folderText = nullptr; // which folder it shows
    std::function<RowParts(engine::Transform& content, const std::filesystem::path& file)> makeRow;
    // The choice, answered once the list has closed: a picture's path, or empty for a cancel.
    std::function<void(const std::string&)> onChosen;
    // The folder listed; empty: PictureFolder::Locate(), looked up at each opening.
    std::filesystem::path folder;

    void Choose(const std::filesystem::path& file);
    void Cancel();

    // Thumbnails: at most this many pixels a side; this many read at a time and taken up a
    // frame. A file that does not load keeps its empty well.
    static constexpr int kThumbnailSide = 128;
    static constexpr int kPicturesPerFrame = 3;

    const std::vector<std::filesystem::path>& files() const { return files_; }
    int thumbnailsShown() const;
    // Blocks until the pictures asked for are read: for tests and tools, never the game.
    void WaitForThumbnails();

    PictureList();
    ~PictureList() override;

protected:
    void OnEnable() override; // the folder listed afresh
    void OnDisable() override;
    void Update() override;

private:
    struct Reader;
    struct Row {
        engine::GameObject* object = nullptr;
        engine::Image* thumbnail = nullptr;
        bool asked = false;
    };
    bool nearView(const Row& row) const;
    std::shared_ptr<Reader> reader_;
    std::vector<std::filesystem::path> files_;
    std::vector<Row> rows_;
};
