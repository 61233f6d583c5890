#include "game/profile/PictureList.h"
#include "game/localization/LocalizationManager.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Changes.h"
#include "engine/core/Template.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/PictureScale.h"
#include "game/profile/PictureFolder.h"

// The thread that reads the pictures asked for. Each opening of the list is a new round; what
// a thread still reads for an old round is dropped when it is done.
struct PictureList::Reader {
    struct Job {
        int round, row;
        std::filesystem::path file;
    };
    struct Read {
        int round, row;
        std::optional<engine::PixelBuffer> picture;
    };
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    std::deque<Read> read;
    int round = 0, busy = 0;
    bool quit = false;
    std::thread thread;

    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return quit || !jobs.empty(); });
            if (quit) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            ++busy;
            lock.unlock();
            std::optional<engine::PixelBuffer> picture;
            if (auto loaded = engine::ImageCodec::LoadPicture(job.file))
                picture = engine::ScaleToFit(*loaded.picture, kThumbnailSide);
            lock.lock();
            --busy;
            if (job.round == round) read.push_back({job.round, job.row, std::move(picture)});
            idle.notify_all();
        }
    }
    size_t outstanding() const { return jobs.size() + size_t(busy) + read.size(); }
};

PictureList::PictureList() : reader_(std::make_shared<Reader>()) {}

PictureList::~PictureList() {
    {
        std::lock_guard lock(reader_->mutex);
        reader_->quit = true;
    }
    reader_->wake.notify_all();
    // At most the one picture being read is waited for.
    if (reader_->thread.joinable()) reader_->thread.join();
}

void PictureList::OnEnable() {
    for (Row& row : rows_) {
        // Out of the layout now; gone at the end of the frame.
        row.object->SetActive(false);
        engine::Destroy(row.object);
    }
    rows_.clear();
    std::filesystem::path shown = folder.empty() ? PictureFolder::Locate() : folder;
    files_ = PictureFolder::List(shown);
    if (folderText) folderText->text = Localize("photo_from_folder"_key, {shown.string()});
    if (emptyText) emptyText->gameObject().SetActive(files_.empty());
    if (!reader_->thread.joinable())
        reader_->thread = std::thread([reader = reader_.get()] { reader->Run(); });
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

void PictureList::OnDisable() {
    std::lock_guard lock(reader_->mutex);
    ++reader_->round;
    reader_->jobs.clear();
    reader_->read.clear();
}

void PictureList::Update() {
    Reader& r = *reader_;
    std::vector<Reader::Read> taken;
    std::vector<Reader::Job> asks;
    {
        std::lock_guard lock(r.mutex);
        while (!r.read.empty() && taken.size() < size_t(kPicturesPerFrame)) {
            taken.push_back(std::move(r.read.front()));
            r.read.pop_front();
        }
        // Rows near the view first, in order; then the rest, so a list scrolled later is ready.
        size_t room = size_t(kPicturesPerFrame) - std::min(size_t(kPicturesPerFrame), r.outstanding());
        for (int pass = 0; pass < 2 && room > 0; ++pass)
            for (size_t i = 0; i < rows_.size() && room > 0; ++i) {
                Row& row = rows_[i];
                if (row.asked || (pass == 0 && !nearView(row))) continue;
                row.asked = true;
                r.jobs.push_back({r.round, int(i), files_[i]});
                --room;
            }
        if (r.outstanding() > 0) engine::Changes::Mark(); // frames follow until the last is shown
    }
    r.wake.notify_one();
    for (Reader::Read& done : taken) {
        if (!done.picture || size_t(done.row) >= rows_.size()) continue;
        engine::Image* thumbnail = rows_[size_t(done.row)].thumbnail;
        thumbnail->sprite = engine::Sprite::FromPixels(std::move(*done.picture),
                                                       files_[size_t(done.row)].filename().string());
        thumbnail->color = engine::Color::White();
    }
}

void PictureList::WaitForThumbnails() {
    std::unique_lock lock(reader_->mutex);
    reader_->idle.wait(lock, [&] { return reader_->jobs.empty() && reader_->busy == 0; });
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

int PictureList::thumbnailsShown() const {
    int n = 0;
    for (const Row& row : rows_)
        n += row.thumbnail && row.thumbnail->sprite ? 1 : 0;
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
