/*
 * Builds the statistics window and fills it from the stored round history. BuildStatisticsPanel
 * creates the fixed parts once and stores pointers to the changing labels and plots in the panel
 * component. Each time the panel is enabled, Refresh reads the whole history, keeps the figures in
 * `shown_`, writes the labels and has both charts redrawn from it. The charts own the children of
 * their plot areas: they are cleared and rebuilt on each refresh, so lasting decoration must sit
 * elsewhere.
 */
#include "game/stats/StatisticsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/ui/Graphic.h"
#include "game/scenes/Widgets.h"
#include "game/stats/StatsCsv.h"
#include "game/ui/Toast.h"

using namespace engine;
using namespace widgets;

namespace {

constexpr Color kWon = Color::Rgba8(74, 176, 96), kLost = Color::Rgba8(214, 80, 62);
constexpr Color kLine = Color::Rgba8(242, 198, 84), kAxis = Color::Rgba8(250, 244, 228, 120);
constexpr Color kPlotBack = Color::Rgba8(8, 20, 14, 200);
// Shared by the builder, which sizes the plot areas, and the drawing code. Plot coordinates run
// from the centre: -300 to 300 across, -120 to 120 up.
constexpr Vec2 kPlot{600, 240};
constexpr float kChartX = 450; // the charts' centre across

void clear(RectTransform* plot) {
    if (!plot) return;
    // Going from the last child down keeps the remaining indices valid even if a child leaves the
    // list at once.
    for (int i = plot->childCount() - 1; i >= 0; --i)
        Destroy(plot->GetChild(i)->gameObject());
}

void set(Text* text, const std::string& value) {
    // A null label is skipped, so a panel wired only in part can still be refreshed.
    if (text) text->text = value;
}

// A straight piece of the line: a thin image turned from `a` to `b`, in plot coordinates.
void segment(Transform& plot, Vec2 a, Vec2 b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // From (0, 0) to (30, 40) the length is 50: the piece is 52 wide, centred on (15, 20) and
    // turned about 53 degrees. The 2 extra units let neighbouring pieces overlap at the joints.
    Image& piece =
        Picture(plot, "Segment", {length + 2, 5}, {(a.x + b.x) / 2, (a.y + b.y) / 2, 0}, nullptr, kLine);
    piece.raycastTarget = false;
    piece.transform().setLocalEulerAngles({0, 0, std::atan2(dy, dx) * 180 / 3.14159265f});
}

} // namespace

void StatisticsPanel::OnEnable() {
    Refresh();
}

void StatisticsPanel::Refresh() {
    // Must come before everything below, since the labels and both draw methods read `shown_`.
    shown_ = Statistics::From(RoundHistory::Read());
    // The same order as the headings in BuildStatisticsPanel: the three modes, then all of them
    // together.
    const ModeResults* columns[4] = {&shown_.modes[0], &shown_.modes[1], &shown_.modes[2], &shown_.total};
    for (size_t c = 0; c < 4; ++c) {
        const int values[4] = {columns[c]->rounds, columns[c]->roundsWon, columns[c]->tables,
                               columns[c]->tablesWon};
        for (size_t row = 0; row < 4; ++row)
            set(results[row][c], std::to_string(values[row]));
    }
    set(gins, std::to_string(shown_.gins));
    set(bigGins, std::to_string(shown_.bigGins));
    set(knocks, std::to_string(shown_.knocks));
    set(undercutsSuffered, std::to_string(shown_.undercutsSuffered));
    set(undercutsGiven, std::to_string(shown_.undercutsGiven));
    // The dash stays when the user has not knocked yet and there is no average to show.
    char average[32] = "-";
    if (auto a = shown_.averageKnockDeadwood()) std::snprintf(average, sizeof average, "%.1f", *a);
    set(averageDeadwood, average);
    if (emptyNote) emptyNote->gameObject().SetActive(shown_.total.rounds == 0);
    drawBalance();
    drawBars();
}

void StatisticsPanel::drawBalance() {
    // The old drawing and range text go before the early return, so an empty history leaves
    // nothing stale behind.
    clear(balancePlot);
    const auto& b = shown_.balances;
    set(balanceRange, "");
    if (!balancePlot || b.empty()) return;
    auto [low, high] = std::minmax_element(b.begin(), b.end());
    set(balanceRange, Localize("stats_balance_range"_key, {std::to_string(*low), std::to_string(*high)}));
    double span = double(*high - *low);
    // Maps a balance to plot coordinates, lowest at the bottom edge and highest at the top. For
    // 1000, 1500, 1250 the points are (-300, -120), (0, 120) and (300, 0). When all balances are
    // equal the span is 0, and the line runs flat through the middle instead of dividing by zero.
    auto at = [&](size_t i) {
        float x = b.size() == 1 ? 0 : -kPlot.x / 2 + kPlot.x * float(i) / float(b.size() - 1);
        float y = span == 0 ? 0 : -kPlot.y / 2 + kPlot.y * float(double(b[i] - *low) / span);
        return Vec2{x, y};
    };
    // One balance has no neighbour to join, so it is drawn as a small square in the centre.
    if (b.size() == 1) {
        Picture(*balancePlot, "Point", {10, 10}, {0, 0, 0}, nullptr, kLine).raycastTarget = false;
        return;
    }
    for (size_t i = 1; i < b.size(); ++i)
        segment(*balancePlot, at(i - 1), at(i));
}

void StatisticsPanel::drawBars() {
    clear(barsPlot);
    if (!barsPlot || shown_.total.rounds == 0) return; // the empty history's note says it all
    // The highest count over all modes scales all the bars, so their heights compare across modes.
    int most = 1;
    for (const ModeResults& m : shown_.modes)
        most = std::max(most, std::max(m.roundsWon, m.rounds - m.roundsWon));
    const float group = kPlot.x / 3, bar = 64;
    for (size_t mode = 0; mode < 3; ++mode) {
        const ModeResults& m = shown_.modes[mode];
        // A round not won counts as lost, a tied one included, because userWonRound asks for a
        // strictly higher score.
        const int counts[2] = {m.roundsWon, m.rounds - m.roundsWon};
        for (int k = 0; k < 2; ++k) {
            // Each mode has a third of the width, 200 units. The first is centred on -200, with
            // its won bar at -236 and its lost bar at -164, 8 units apart.
            float x = -kPlot.x / 2 + group * (float(mode) + 0.5f) + (k == 0 ? -bar / 2 - 4 : bar / 2 + 4);
            // The highest bar is 200 of the plot's 240 units, which leaves room for the count
            // above it. With a highest count of 8, a count of 6 gives 150. A count of 0 still
            // shows as a sliver 2 units high.
            float height = std::max(2.0f, (kPlot.y - 40) * float(counts[k]) / float(most));
            Image& column = Picture(*barsPlot, k == 0 ? "BarWon" : "BarLost", {bar, height},
                                    {x, -kPlot.y / 2 + height / 2, 0}, nullptr, k == 0 ? kWon : kLost);
            column.raycastTarget = false;
            Label(*barsPlot, "Count", std::to_string(counts[k]), 28, {bar + 30, 36},
                  {x, -kPlot.y / 2 + height + 20, 0}, TextAnchor::MiddleCenter, kCream);
        }
    }
}

void StatisticsPanel::Export() {
    // The path is fetched once, so the message names the very file that was passed to Save.
    auto file = StatsCsv::ExportPath();
    if (StatsCsv::Save(file))
        Toast::ShowToast(Localize("stats_exported"_key, {file.string()}), Toast::POSITION::BOTTOM,
                         Toast::LENGTH::LONG, true);
    else
        Toast::ShowToast(Localize("stats_export_failed"_key), Toast::POSITION::BOTTOM, Toast::LENGTH::LONG);
}

namespace stats {

// Returns the window's root. Positions are fixed by hand, with the figures on the left and the
// charts on the right. `heads` also names the bar groups, so its first three entries must keep the
// order of the modes.
GameObject& BuildStatisticsPanel(Transform& canvas) {
    Modal modal = MakeModal(canvas, "StatisticsPanel", "stats_title"_key, {1640, 1000});
    Transform& p = modal.panel;
    auto& panel = modal.root.AddComponent<StatisticsPanel>();

    // The results per mode: a row of headings, then a row per figure.
    const TextKey heads[4] = {"menu_mode_classic"_key, "menu_mode_straight"_key, "menu_mode_oklahoma"_key,
                              "stats_all_modes"_key};
    const TextKey rows[4] = {"stats_rounds_played"_key, "stats_rounds_won"_key, "stats_tables_played"_key,
                             "stats_tables_won"_key};
    const float valueX[4] = {-300, -170, -40, 80};
    for (int c = 0; c < 4; ++c)
        ShrinkToFit(Label(p, "Heading", heads[c], 30, {126, 50}, {valueX[c], 320, 0},
                          TextAnchor::MiddleCenter, kGold),
                    18);
    for (int r = 0; r < 4; ++r) {
        float y = 260 - 56 * float(r);
        ShrinkToFit(Label(p, "Figure", rows[r], 32, {400, 50}, {-570, y, 0}, TextAnchor::MiddleLeft, kCream),
                    20);
        for (int c = 0; c < 4; ++c)
            panel.results[r][c] = &Label(p, "Value", "0", 34, {126, 50}, {valueX[c], y, 0});
    }

    // The human's declarations.
    struct Figure {
        TextKey caption;
        // Address of the panel's own label pointer, so the loop below can create the label and
        // store it in the right member.
        Text** value;
    };
    const Figure figures[] = {{"stats_gins"_key, &panel.gins},
                              {"stats_big_gins"_key, &panel.bigGins},
                              {"stats_knocks"_key, &panel.knocks},
                              {"stats_undercuts_suffered"_key, &panel.undercutsSuffered},
                              {"stats_undercuts_given"_key, &panel.undercutsGiven},
                              {"stats_average_knock_deadwood"_key, &panel.averageDeadwood}};
    // Starts below the table's last row at 92. Six rows in steps of 56 end at -270, clear of the
    // export button, whose top edge is at -372.
    float y = 10;
    for (const Figure& f : figures) {
        ShrinkToFit(
            Label(p, "Figure", f.caption, 32, {560, 50}, {-490, y, 0}, TextAnchor::MiddleLeft, kCream), 20);
        *f.value = &Label(p, "Value", "0", 34, {126, 50}, {80, y, 0});
        y -= 56;
    }
    Button& csv = MakeButton(p, "ExportCsv", "stats_export_csv"_key, {360, 96}, {-470, -420, 0}, kBlueTop,
                             kBlueBottom, 40);
    // `panel` is itself a reference, so the capture refers to the component and stays valid after
    // this function returns.
    OnClick(csv, [&panel] { panel.Export(); });

    // The two charts on the right, each a dark plot with its title above.
    auto plot = [&](const std::string& name, TextKey title, float centreY) -> RectTransform& {
        ShrinkToFit(Label(p, name + "Title", title, 32, {560, 50},
                          {kChartX - kPlot.x / 2 + 280, centreY + kPlot.y / 2 + 40, 0},
                          TextAnchor::MiddleLeft, kGold),
                    20);
        Image& back =
            Picture(p, name, {kPlot.x + 40, kPlot.y + 40}, {kChartX, centreY, 0}, nullptr, kPlotBack);
        back.raycastTarget = false;
        // The drawing area is a child of the dark backing and 20 units smaller on each side.
        // clear() empties this inner node only, so the backing survives a refresh.
        GameObject& area = Node(back.transform(), "Plot", kPlot);
        return area.rectTransform();
    };
    panel.balancePlot = &plot("Balance", "stats_balance_chart"_key, 150);
    // The axis goes on the backing, not into the plot area, where the first redraw would destroy
    // it.
    Transform& balance = *panel.balancePlot->parent();
    Picture(balance, "Axis", {kPlot.x, 2}, {0, -kPlot.y / 2, 0}, nullptr, kAxis).raycastTarget = false;
    panel.balanceRange =
        &ShrinkToFit(Localized(Label(p, "Range", "", 26, {640, 36}, {kChartX, 150 - kPlot.y / 2 - 44, 0},
                                     TextAnchor::MiddleCenter, kCream)),
                     16);

    panel.barsPlot = &plot("Bars", "stats_results_chart"_key, -250);
    // The names sit at 250, 450 and 650, the centres drawBars gives its groups once the chart's
    // own offset of 450 is added.
    for (int mode = 0; mode < 3; ++mode)
        ShrinkToFit(
            Label(p, "Mode", heads[mode], 26, {210, 36},
                  {kChartX - kPlot.x / 2 + kPlot.x / 3 * (float(mode) + 0.5f), -250 - kPlot.y / 2 - 40, 0},
                  TextAnchor::MiddleCenter, kCream),
            16);
    // The key to the bars' colours, under the modes' names.
    const std::pair<TextKey, Color> legend[2] = {{"stats_won"_key, kWon}, {"stats_lost"_key, kLost}};
    // The two entries are centred on 330 and 570, each with its colour square to the left of its
    // word.
    for (int k = 0; k < 2; ++k) {
        float x = kChartX - 120 + 240 * float(k);
        Picture(p, "Key", {24, 24}, {x - 70, -455, 0}, nullptr, legend[k].second).raycastTarget = false;
        ShrinkToFit(Label(p, "KeyText", legend[k].first, 26, {150, 36}, {x + 35, -455, 0},
                          TextAnchor::MiddleLeft, kCream),
                    16);
    }
    // Lies over the middle of the balance chart; Refresh shows it only while no round is stored.
    panel.emptyNote = &Label(p, "Empty", "stats_no_rounds"_key, 30, {600, 50}, {kChartX, 150, 0},
                             TextAnchor::MiddleCenter, kCream);
    return modal.root;
}

} // namespace stats
