#pragma once
// The templates (prefabs) of the table scene.
#include "engine/core/Template.h"

namespace templates {
engine::Template Card(); // a card with its picture, tap button and drag handler
engine::Template
CardGroupTemplate();             // an empty group of the human's hand with its stripe and add-here control
engine::Template Chip();         // a boot chip with its label
engine::Template DeclareLabel(); // the floating "Passed", "Done", "Knock" ... label
engine::Template Message();      // the toast's message box, registered as the resource "Message"
void RegisterResources();
} // namespace templates
