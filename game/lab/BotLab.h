#pragma once
// A bench for the bot's hand analysis, driven by text lines: a hand of ten cards dealt to a
// fresh bot at the real table, then "draw 6H", "discard", "upcard 8H". Each line answers
// with one JSON object (the view of BotView, or {"error": ...}). The headless app that runs
// the table is the caller's; `step` runs one frame of it.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Json.h"
#include "game/rules/CardValue.h"

class Bot;
class Card;

class BotLab {
public:
    // Installs a log sink for the draw's log lines; every line also goes on to `forward`.
    explicit BotLab(std::function<void()> step, engine::Debug::Sink forward = {});
    ~BotLab();

    engine::OrderedJson Handle(const std::string& line);
    // Answers every line of `in` on `out`, one JSON line each, blank lines too; a UTF-8
    // byte-order mark at the start of the input is skipped.
    void AnswerAll(std::istream& in, std::ostream& out);
    Bot* bot() const;

    // A fresh table with the bot seated and no cards dealt.
    void Seat();
    // A fresh table with `hand` dealt to the bot, in that order, and analysed as after a deal.
    void Deal(const std::vector<CardValue>& hand);
    // The second half of a draw, without the flight: the card joins the hand and is placed.
    static Card* PlaceDrawnCard(Bot& bot, const CardValue& value);
    // Throws what the bot would throw, the way its turn does; false when nothing could be thrown.
    bool Discard();

private:
    engine::OrderedJson error(const std::string& why) const;
    bool holds(const CardValue& value) const;
    std::function<void()> step_;
    engine::Debug::Sink forward_;
    std::vector<std::string>* capture_ = nullptr;
    bool dealt_ = false;
};
