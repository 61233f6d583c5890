#pragma once
// The table's hints: the outline that marks the recommended pile, control or card, and the
// note below the turn marker. Both stay hidden while the Hints switch is off.
#include "engine/core/Transform.h"
#include "game/hints/TableHints.h"

class Stock;

namespace scenes {

TableHints& BuildTableHints(engine::Transform& canvas, User& user, Stock& stock);

} // namespace scenes
