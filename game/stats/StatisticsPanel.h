#pragma once
// The statistics panel over the main menu: the figures of the round history, the balance over
// the last rounds as a line and the rounds won and lost per mode as bars, both drawn with
// plain images, and the export of it all to a CSV file in the data folder.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/stats/Statistics.h"

class StatisticsPanel : public engine::Behaviour {
public:
    // The figures' texts: per mode (classic, straight, oklahoma, all) the rounds played and won
    // and the tables played and won; then the human's declarations.
    std::array<std::array<engine::Text*, 4>, 4> results{};
    engine::Text *gins = nullptr, *bigGins = nullptr, *knocks = nullptr, *undercutsSuffered = nullptr,
                 *undercutsGiven = nullptr, *averageDeadwood = nullptr;
    engine::Text *balanceRange = nullptr, *emptyNote = nullptr; // under the line: its lowest and highest
    engine::RectTransform* balancePlot = nullptr;               // the line's segments go here
    engine::RectTransform* barsPlot = nullptr;                  // the bars and their counts

    // The history read again and everything shown from it.
    void Refresh();
    const Statistics& shown() const { return shown_; }
    // Writes the CSV into the data folder and says where in a toast.
    void Export();

protected:
    void OnEnable() override;

private:
    void drawBalance();
    void drawBars();
    Statistics shown_;
};

namespace stats {
// Returned inactive; the menu opens it, and each opening reads the history again.
engine::GameObject& BuildStatisticsPanel(engine::Transform& canvas);
} // namespace stats
