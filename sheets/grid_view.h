// GridView: what the sheet's logic needs of a grid widget. The GUI's grid implements it with
// pixels; HeadlessGrid keeps the same state without any.
#pragma once

#include <string>

namespace klr {

class GridView {
public:
    virtual ~GridView() = default;

    virtual int CurrentCol() const = 0;
    virtual int CurrentRow() const = 0;
    // Makes (col, row) current without asking the sheet's select veto and scrolls it into view.
    virtual void SetCurrent(int col, int row) = 0;
    virtual int TopRow() const = 0;
    virtual int LeftCol() const = 0;
    virtual void SetTopRow(int row) = 0;
    virtual void SetLeftCol(int col) = 0;
    // Last column and row at least partly shown.
    virtual int LastVisibleCol() const = 0;
    virtual int LastVisibleRow() const = 0;
    virtual void ScrollIntoView(int col, int row) = 0;
    virtual bool HasScrollBars() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    // Marks a cell for repainting; RepaintNow paints what is marked at once.
    virtual void InvalidateCell(int col, int row) = 0;
    virtual void RepaintNow() = 0;

    // The in-place editor. The sheet commits through cuiSheet::CommitEdit.
    virtual bool EditorOpen() const = 0;
    virtual std::string EditorText() const = 0;
    virtual void OpenEditor(int col, int row, const std::string& text, int selStart, int selLength) = 0;
    virtual void HideEditor() = 0;

    // List mode: hides (and so closes) the selection list after a pick.
    virtual void CloseList() = 0;
};

}  // namespace klr
