// cmcCellObj: reset from the parent and lookups through the parent chain.
#include "sheets/cell_obj.h"

namespace klr {

// The optionals are cleared first, so a cell without a parent ends at the defaults. category and
// index, however, are written only when there is a parent. Font and popup menu are never copied;
// they are found by walking the chain.
void cmcCellObj::Reset() {
    parameter.reset();
    caption.reset();
    font.reset();
    popupMenu.reset();
    id = CL_None;
    imageIndex = 0;
    layout = 0;
    state = 0;
    colour = kClWindow;
    if (parent) {
        category = parent->category;
        id = parent->id;
        index = parent->index;
        parameter = parent->parameter;
        imageIndex = parent->imageIndex;
        layout = parent->layout;
        state = parent->state;
        colour = parent->colour;
        caption = parent->caption;
    }
}

const cmcFont* cmcCellObj::EffectiveFont() const {
    // The walk stops at the first cell up the chain that has its own font.
    for (const cmcCellObj* c = this; c; c = c->parent) {
        if (c->font) return &*c->font;
    }
    return nullptr;
}

std::string cmcCellObj::EffectivePopupMenu() const {
    for (const cmcCellObj* c = this; c; c = c->parent) {
        // An empty menu name counts as absent, so the search goes on upward.
        if (c->popupMenu && !c->popupMenu->empty()) return *c->popupMenu;
    }
    return {};
}

const std::string& cmcCellObj::Caption() const {
    // The static empty string gives a reference that outlives the call when there is no caption.
    static const std::string empty;
    return caption ? *caption : empty;
}

}  // namespace klr
