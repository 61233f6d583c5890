#include "game/profile/PictureList.h"

#include <system_error>

#include "engine/core/Template.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/PictureScale.h"
#include "game/profile/PictureFolder.h"

void PictureList::OnEnable() {
    for (Row& row : rows_) {
        // Out of the layout now; gone at the end of the frame.
        row.object->SetActive(false);
        engine::Destroy(row.object);
    }
    rows_.clear();
    files_ = PictureFolder::List(folder.empty() ? PictureFolder::Locate() : folder);
    if (emptyText) emptyText->gameObject().SetActive(files_.empty());
    if (!content || !makeRow) return;
    // Made as a scene's objects are: each row wakes once it is whole.
    engine::BuildDeferred([&] {
        for (const auto& file : files_) {
            RowParts parts = makeRow(*content, file);
            if (parts.row) rows_.push_back({parts.row, parts.thumbnail, parts.thumbnail == nullptr});
        }
    });
    content->setAnchoredPosition({0, 0}); // back at the top
}

void PictureList::Update() {
    // Rows near the view first, in order; then the rest, so a list scrolled later is ready.
    int pictures = 0;
    uintmax_t bytes = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < rows_.size(); ++i) {
            Row& row = rows_[i];
            if (row.read || (pass == 0 && !nearView(row))) continue;
            if (pictures >= kPicturesPerFrame || (pictures > 0 && bytes >= kBytesPerFrame)) return;
            std::error_code error;
            uintmax_t size = std::filesystem::file_size(files_[i], error);
            // A large file waits for a frame of its own.
            if (pictures > 0 && !error && bytes + size > kBytesPerFrame) return;
            draw(row, files_[i]);
            ++pictures;
            bytes += error ? 0 : size;
        }
}

bool PictureList::nearView(const Row& row) const {
    if (!viewport) return true;
    engine::Vec3 view[4], at[4];
    viewport->GetWorldCorners(view);
    row.object->rectTransform().GetWorldCorners(at);
    // Within a view's height above or below it.
    float height = view[1].y - view[0].y;
    return at[1].y >= view[0].y - height && at[0].y <= view[1].y + height;
}

void PictureList::draw(Row& row, const std::filesystem::path& file) {
    row.read = true;
    engine::ImageCodec::Loaded loaded = engine::ImageCodec::LoadPicture(file);
    if (!loaded) return; // it keeps its empty well; a tap on it says why
    row.thumbnail->sprite = engine::Sprite::FromPixels(engine::ScaleToFit(*loaded.picture, kThumbnailSide),
                                                       file.filename().string());
    row.thumbnail->color = engine::Color::White();
}

int PictureList::thumbnailsDrawn() const {
    int n = 0;
    for (const Row& row : rows_)
        n += row.read && row.thumbnail && row.thumbnail->sprite ? 1 : 0;
    return n;
}

void PictureList::Choose(const std::filesystem::path& file) {
    gameObject().SetActive(false);
    if (onChosen) onChosen(file.string());
}

void PictureList::Cancel() {
    gameObject().SetActive(false);
    if (onChosen) onChosen({});
}
