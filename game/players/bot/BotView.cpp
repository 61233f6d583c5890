/*
 * Takes a snapshot of a bot's hand analysis as plain card values, then renders it as ordered JSON
 * or as one line of text. Of reads the bot once and copies what it finds, so either form can be
 * made later without going back to the bot or its cards. The numbers in groupedCards index the
 * snapshot's own groups, so both have to come from the same display order.
 */
#include "game/players/bot/BotView.h"

#include <algorithm>

#include "game/players/bot/Bot.h"
#include "game/players/bot/BotHelper.h"

namespace {
std::vector<CardValue> valuesOf(const std::vector<engine::Ref<Card>>& cards) {
    std::vector<CardValue> out;
    // Refs whose card is gone are skipped, so the result can be shorter than the list passed in.
    for (auto& c : cards)
        if (c) out.push_back(c->CV);
    return out;
}

engine::OrderedJson names(const std::vector<CardValue>& cards) {
    engine::OrderedJson a = engine::OrderedJson::array();
    for (auto& c : cards)
        a.push_back(c.ToString());
    return a;
}

std::string text(const std::vector<CardValue>& cards) {
    std::string s;
    for (auto& c : cards)
        s += (s.empty() ? "" : " ") + c.ToString();
    return s;
}
} // namespace

const char* BotView::MeldName(Enums::Meld meld) {
    switch (meld) {
    case Enums::Meld::Run:
        return "Run";
    case Enums::Meld::Set:
        return "Set";
    case Enums::Meld::DeadWood:
        return "DeadWood";
    default:
        return "None";
    }
}

BotView BotView::Of(const Bot& bot) {
    BotView v;
    std::vector<BotCardGroup*> shown = bot.GroupsInDisplayOrder();
    for (BotCardGroup* g : shown)
        v.groups.push_back({valuesOf(g->group), g->meld, g->canBeSeq, g->canBeSet, g->missingCards,
                            valuesOf(g->discardCard)});
    // Creation order told as display positions: groups created A, B, C and shown as C, A, B give
    // 1, 2, 0. A group that is not on display gives -1.
    for (auto& g : bot.groupedCards) {
        auto at = std::find(shown.begin(), shown.end(), g.get());
        v.groupedCards.push_back(at == shown.end() ? -1 : int(at - shown.begin()));
    }
    v.discardCards = valuesOf(bot.discardCards);
    for (auto& c : bot.cardsObj)
        if (c && !BotHelper::groupOf(*c)) v.loose.push_back(c->CV);
    v.deadwood = bot.CountDeadwood();
    Bot::DiscardChoice choice = bot.ChooseDiscard(false);
    if (choice.card) v.discard = choice.card->CV;
    // Kept even when no card was chosen, so a reader can still tell which pass the choice ended
    // on.
    v.discardPass = choice.pass;
    return v;
}

engine::OrderedJson BotView::ToJson() const {
    engine::OrderedJson j;
    engine::OrderedJson gs = engine::OrderedJson::array();
    for (auto& g : groups) {
        engine::OrderedJson o;
        o["cards"] = names(g.cards);
        o["meld"] = MeldName(g.meld);
        o["canBeSeq"] = g.canBeSeq;
        o["canBeSet"] = g.canBeSet;
        o["missingCards"] = names(g.missingCards);
        o["discardCard"] = names(g.discardCard);
        gs.push_back(std::move(o));
    }
    j["groups"] = std::move(gs);
    j["groupedCards"] = groupedCards;
    j["discardCards"] = names(discardCards);
    j["deadwood"] = deadwood;
    engine::OrderedJson d;
    d["card"] = discard ? engine::OrderedJson(discard->ToString()) : engine::OrderedJson(nullptr);
    d["pass"] = discardPass;
    j["discard"] = std::move(d);
    return j;
}

std::string BotView::Layout() const {
    std::string s;
    for (auto& g : groups)
        s += (s.empty() ? "[" : " [") + text(g.cards) + "]";
    if (!loose.empty()) s += " + " + text(loose);
    return s;
}
