// cmcCellCapsule: one request to the cell handler, and the key codes it carries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sheets/geometry.h"

namespace klr {

class cmcCellObj;
class Canvas;
class GridView;

// Key codes beyond the typed characters 8, 13 and 32..126.
enum RequestKey : std::int32_t {
    RK_None = 0,
    RK_Backspace = 8,
    RK_Enter = 13,
    RK_Space = 32,
    RK_DblClick = 256,
    RK_Insert = 0x2D00,
    RK_Delete = 0x2E00,
    RK_Copy = 0x10001,
    RK_Paste = 0x10002,
    RK_CarryUp = 0x10003,
    RK_CarryDown = 0x10004,
};

// Repaint flags of the repaint callback, compared with the request's cell.
enum RepaintFlag : int {
    kRepaintSameIdIndex = 1,  // same id and index
    kRepaintSameId = 2,       // same id, any index
    kRepaintSameRecord = 4,   // same category and index, having an id
    kRepaintNeighbours = 8,   // same category, index within 1, having an id
    kRepaintAll = 16,         // every cell with an id
};

enum class InputMode : std::uint8_t { Key = 0, Text = 1, Pick = 2 };

// Where the warning marker goes.
enum class MarkerPos : std::uint8_t { Default = 0, Left = 1, Right = 2, AfterText = 3 };

class cmcCellCapsule {
public:
    using RepaintFn = std::function<void(const cmcCellCapsule& request, int flags)>;
    using RefreshEditorFn = std::function<void(const cmcCellCapsule& request, int flag)>;

    // Every field 0 or absent, texts empty.
    void Reset() { *this = cmcCellCapsule(); }

    const cmcCellCapsule* owner =
        nullptr;                 // list pick: the picked list cell's request; menu state: the current cell's
    void* window = nullptr;      // the GUI's parent for boxes; opaque to core
    GridView* grid = nullptr;    // only from a sheet's grid; editors and lists only then
    cmcCellObj* cell = nullptr;  // the handler may set state bits 2..5 and the caption (menus)
    Canvas* canvas = nullptr;    // display requests only
    const void* images = nullptr;  // the sheet's image list; opaque to core
    Rect rect;
    std::int32_t selStart = 0;
    std::int32_t selLength = 0;
    std::int32_t key = 0;
    std::int32_t command = 0;  // a context-menu cell id (45..53) or 0
    std::string inText;
    std::string outText;
    bool warning = false;
    std::string warningText;  // why the cell warns, when the handler says; shown as its tooltip
    MarkerPos markerPos = MarkerPos::Default;
    InputMode inputMode = InputMode::Key;
    std::int32_t jump = 0;
    std::int32_t jumpCategory = 0;
    std::int32_t jumpId = 0;
    std::int32_t jumpIndex = 0;
    std::int32_t repeatKey = 0;
    RepaintFn repaint;
    RefreshEditorFn refreshEditor;
};

}  // namespace klr
