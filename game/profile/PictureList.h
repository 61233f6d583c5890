#pragma once
// The game's own list of the photos in the player's pictures folder, for a desktop without a
// file chooser: a row for each picture, with its name and a thumbnail. Thumbnails are decoded a
// few a frame, rows near the view first, so a folder of large photos never holds up the menu.
#include <filesystem>
#include <functional>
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
    std::function<RowParts(engine::Transform& content, const std::filesystem::path& file)> makeRow;
    // The choice, answered once the list has closed: a picture's path, or empty for a cancel.
    std::function<void(const std::string&)> onChosen;
    // The folder listed; empty: PictureFolder::Locate(), looked up at each opening.
    std::filesystem::path folder;

    void Choose(const std::filesystem::path& file);
    void Cancel();

    // Thumbnails: at most this many pixels a side, and this much decoding a frame (at least one
    // picture however large); a file over ImageCodec's cap keeps its empty thumbnail.
    static constexpr int kThumbnailSide = 128;
    static constexpr int kPicturesPerFrame = 3;
    static constexpr uintmax_t kBytesPerFrame = uintmax_t(4) << 20;

    const std::vector<std::filesystem::path>& files() const { return files_; }
    int thumbnailsDrawn() const; // rows showing their picture

protected:
    void OnEnable() override; // the folder listed afresh
    void Update() override;

private:
    struct Row {
        engine::GameObject* object = nullptr;
        engine::Image* thumbnail = nullptr;
        bool read = false;
    };
    bool nearView(const Row& row) const;
    void draw(Row& row, const std::filesystem::path& file);
    std::vector<std::filesystem::path> files_;
    std::vector<Row> rows_;
};
