// The list of photos: a title, the folder it shows, a scroll list of rows (thumbnail and name)
// and Cancel.
#include "game/scenes/PictureListPanel.h"

#include "engine/core/RectTransform.h"
#include "game/art/UiArt.h"
#include "game/profile/PictureList.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace scenes {
namespace {

// Builds the photo chooser as a modal and hands its parts to a PictureList component on the
// modal's root. The list calls makeRow with a file, and MakeRow answers the row and its still
// empty thumbnail, so that the list can reach both later. A tap on a row goes back to the list
// through Choose, the bottom button through Cancel. These callbacks hold the list by reference, so
// it must outlive the rows and the button.
constexpr Vec2 kPanel{1600, 1000};
constexpr Vec2 kView{1480, 640};
constexpr float kViewY = -20;
constexpr Vec2 kRow{1420, 150};
constexpr float kThumb = 128;
constexpr Color kFrameTop = Color::Rgba8(236, 236, 236), kFrameBottom = Color::Rgba8(188, 188, 188);
constexpr Color kRowInk = Color::Rgba8(20, 36, 28);
constexpr Color kWell = Color::Rgba8(30, 40, 34);

// A row: the frame (the tap target), the thumbnail in its well, the file's name.
PictureList::RowParts MakeRow(Transform& content, const std::filesystem::path& file, PictureList& list) {
    GameObject& row = Node(content, "PictureRow", kRow);
    auto& fit = row.AddComponent<LayoutElement>();
    fit.preferredWidth = kRow.x;
    fit.preferredHeight = kRow.y;
    Transform& t = row.transform();
    Image& frame = Picture(t, "Frame", kRow, {}, UiArt::Panel(kRow, 26, kFrameTop, kFrameBottom));
    // The path is copied into the callback: `file` is only a reference and may be gone by the time
    // of the tap.
    OnClick(frame.gameObject().AddComponent<Button>(), [&list, file] { list.Choose(file); });
    float thumbX = -kRow.x / 2 + 30 + kThumb / 2;
    Picture(t, "Well", {kThumb + 8, kThumb + 8}, {thumbX, 0, 0}, nullptr, kWell).raycastTarget = false;
    // With no sprite and a clear colour the well shows through, so whoever sets the picture must
    // also set a visible colour.
    Image& thumbnail = Picture(t, "Thumbnail", {kThumb, kThumb}, {thumbX, 0, 0}, nullptr, Color::Clear());
    thumbnail.preserveAspect = true;
    thumbnail.raycastTarget = false;
    // The name takes the rest of the row less 30 at the right: thumbX is -616, so nameLeft is
    // -512, nameWidth 1192 and the centre 84.
    float nameLeft = thumbX + kThumb / 2 + 40, nameWidth = kRow.x / 2 - 30 - nameLeft;
    Label(t, "Name", file.filename().string(), 44, {nameWidth, 80}, {nameLeft + nameWidth / 2, 0, 0},
          TextAnchor::MiddleLeft, kRowInk);
    return {&row, &thumbnail};
}

} // namespace

GameObject& BuildPictureList(Transform& canvas, std::function<void(const std::string&)> onChosen,
                             std::filesystem::path folder) {
    Modal modal = MakeModal(canvas, "PictureList", "photo_choose"_key, kPanel);
    // Cancel says what closing does here: the picture stays as it is.
    modal.close.gameObject().SetActive(false);
    auto& list = modal.root.AddComponent<PictureList>();
    list.onChosen = std::move(onChosen);
    list.folder = std::move(folder);
    Transform& p = modal.panel;

    RectTransform& content = ScrollList(p, "Pictures", kView, {0, kViewY, 0}, 14, 10, 80);
    list.content = &content;
    list.viewport = &content.parent()->gameObject().rectTransform();
    list.folderText = &Localized(Label(p, "Folder", "", 34, {1400, 50}, {0, kPanel.y / 2 - 145, 0},
                                       TextAnchor::MiddleCenter, Color::Rgba8(190, 210, 196)));
    list.emptyText = &Label(p, "NoPictures", "photo_none_found"_key, 44, {1300, 120}, {0, kViewY, 0},
                            TextAnchor::MiddleCenter, kCream);
    list.makeRow = [&list](Transform& parent, const std::filesystem::path& file) {
        return MakeRow(parent, file, list);
    };

    // The button spans -472 to -368, 28 units below the view's lower edge at -340.
    Button& cancel = MakeButton(p, "Cancel", "photo_cancel"_key, {300, 104}, {0, -kPanel.y / 2 + 80, 0},
                                kRedTop, kRedBottom);
    cancel.isCancel = true;
    OnClick(cancel, [&list] { list.Cancel(); });
    return modal.root;
}

} // namespace scenes
